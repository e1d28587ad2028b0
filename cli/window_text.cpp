/*
 * Thin readers that turn the headless window held by a Session into the texts the commands print:
 * tree nodes walked in display order, node labels, type-record names read from the file bytes,
 * string-table rows, the text view split into lines, and the caption and two status panels. Each
 * takes the session as const and builds its result on every call, keeping nothing between calls.
 */
#include "cli/window_text.h"

#include "xom/byte_reader.h"
#include "xom/layout.h"

namespace brindle::cli {

void ForEachNode(const Session& session,
                 const std::function<void(int64_t index, NodeRef node)>& visit) {
    const HeadlessWindow& window = session.window;
    // index counts every node visited so far, so a type at index n with 3 children gives them n+1
    // to n+3, and the next type gets n+4.
    int64_t index = 0;
    for (int32_t top = 0; top < window.TreeTopCount(); ++top) {
        visit(index++, NodeRef{top, -1});
        for (int32_t child = 0; child < window.TreeChildCount(top); ++child)
            visit(index++, NodeRef{top, child});
    }
}

std::string NodeLabel(const Session& session, NodeRef node) {
    return session.window.NodeText(node);
}

std::string TypeName(const Session& session, int32_t type) {
    // The type's position in the tree is used as the record number in the file bytes; the name is
    // copied out of the record.
    return std::string(
        ReadTypeRecord(ByteReader(session.state.FileBytes()), static_cast<uint32_t>(type)).name);
}

int32_t ListedRowCount(const Session& session) {
    return session.window.Grid().ListedCount();
}

GridRowText GridRow(const Session& session, int32_t row) {
    const GridTable& grid = session.window.Grid();
    return {grid.Key(row), grid.Value(row)};
}

void TextViewLines(const Session& session, const std::function<void(std::string_view)>& line) {
    // The text comes in pieces, and a CR LF pair can straddle two of them:
    // a CR at a piece's end waits for the next byte.
    std::string current;
    // Example: pieces "ab\r" and "\ncd" give the lines "ab" and "cd", while a CR not followed by
    // LF stays in the line as text.
    bool pendingCr = false;
    session.window.Text().Stream([&](std::string_view piece) {
        for (char c : piece) {
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n') {
                    line(current);
                    current.clear();
                    continue;
                }
                current += '\r';
            }
            if (c == '\r')
                pendingCr = true;
            else
                current += c;
        }
    });
    // A CR at the very end never met its LF, so it is kept as an ordinary character.
    if (pendingCr)
        current += '\r';
    // Text ending in CR LF yields no empty last line, but empty lines between two pairs are still
    // passed on.
    if (!current.empty())
        line(current);
}

std::string CaptionText(const Session& session) {
    return session.window.Caption();
}

std::string MainPanelText(const Session& session) {
    return session.window.StatusText(session.state.MainPanel);
}

std::string InfoPanelText(const Session& session) {
    return session.window.StatusText(session.state.InfoPanel);
}

} // namespace brindle::cli
