#pragma once
// Every text that brindle-cli prints from the window it reads through these,
// so the commands, plain and JSON alike, share one view of the window.
// Container texts come as the window holds them: Windows-1252 bytes.

#include "cli/cli_session.h"
#include "window/window_ops.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brindle::cli {

// Calls visit for every tree node in display order with its absolute index.
void ForEachNode(const Session& session,
                 const std::function<void(int64_t index, NodeRef node)>& visit);
std::string NodeLabel(const Session& session, NodeRef node);
// The name in the type record behind a type node (its label adds the count).
std::string TypeName(const Session& session, int32_t type);

// The string table's listed rows, 1 to ListedRowCount.
int32_t ListedRowCount(const Session& session);
struct GridRowText {
    std::string key;
    std::string value;
};
GridRowText GridRow(const Session& session, int32_t row);

// Calls back with each line of the text view: the pieces between its CR LF
// pairs, and the piece after the last pair when it is not empty.
void TextViewLines(const Session& session, const std::function<void(std::string_view)>& line);

// The caption is native text (it holds the file's name), the panels are
// container texts.
std::string CaptionText(const Session& session);
std::string MainPanelText(const Session& session);
std::string InfoPanelText(const Session& session);

} // namespace brindle::cli
