// tree: every node in display order.
#include "base/text_encoding.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "cli/window_text.h"
#include "xom/entry_slot.h"

#include <ostream>

namespace brindle::cli {
namespace {

void WriteJsonNode(JsonWriter& json, const Session& session, int64_t index, NodeRef node) {
    json.BeginObject();
    json.Key("node").Number(index);
    json.Key("level").Number(node.IsTop() ? 0 : 1);
    json.Key("text").Text(NodeLabel(session, node));
    if (!node.IsTop()) {
        const EntrySlot* slot = SlotOfNode(session.state, index);
        const EntrySlot entry = slot ? *slot : EntrySlot{};
        json.Key("sibling").Number(node.child);
        json.Key("offset").Number(entry.dataPosition);
        json.Key("size").Number(entry.size);
        json.Key("image").Bool(entry.isImage != 0);
    }
    json.EndObject();
}

} // namespace

int Tree(const ListArguments& args, Streams io) {
    Session session;
    session.Open(args.file);
    if (!args.json) {
        ForEachNode(session, [&](int64_t index, NodeRef node) {
            io.out << index << (node.IsTop() ? "\t" : "\t  ")
                   << TerminalText(NodeLabel(session, node)) << '\n';
        });
        return session.Finish(io.err);
    }
    JsonWriter json(io.out);
    json.BeginObject();
    json.Key("file").String(args.file);
    json.Key("caption").String(CaptionText(session));
    json.Key("nodes").BeginArray();
    ForEachNode(session,
                [&](int64_t index, NodeRef node) { WriteJsonNode(json, session, index, node); });
    json.EndArray();
    json.FinishWithError(session.FirstError());
    return session.Finish(io.err);
}

} // namespace brindle::cli
