#include "cli/window_text.h"

#include "xom/byte_reader.h"
#include "xom/layout.h"

namespace brindle::cli {

void ForEachNode(const Session& session,
                 const std::function<void(int64_t index, NodeRef node)>& visit) {
    const HeadlessWindow& window = session.window;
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
    return std::string(
        ReadTypeRecord(ByteReader(session.state.FileBytes()), static_cast<uint32_t>(type)).name);
}

int32_t ListedRowCount(const Session& session) {
    return session.window.Grid().ListedCount();
}

GridRowText GridRow(const Session& session, int32_t row) {
    const GridStore& grid = session.window.Grid();
    return {std::string(grid.Key(row)), std::string(grid.Value(row))};
}

void TextViewLines(const Session& session, const std::function<void(std::string_view)>& line) {
    const std::string_view text = session.window.Text();
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + 2;
    }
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
