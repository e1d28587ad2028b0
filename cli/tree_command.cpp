// tree: every node in display order.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include <ostream>

namespace brindle::cli {
namespace {

void WriteJsonNode(JsonWriter& json, const ContainerSession& session, int64_t index, NodeRef node) {
    json.BeginObject();
    json.Key("node").Number(index);
    json.Key("level").Number(node.IsTop() ? 0 : 1);
    json.Key("text").Text(session.Label(node));
    if (!node.IsTop()) {
        const EntryData entry = session.Entry(index).value_or(EntryData{});
        json.Key("sibling").Number(node.child);
        json.Key("offset").Number(entry.position);
        json.Key("size").Number(entry.size);
        json.Key("image").Bool(entry.image);
    }
    json.EndObject();
}

} // namespace

int Tree(const ListArguments& args, Streams io) {
    ContainerSession session;
    session.Open(args.file);
    if (!args.json) {
        session.ForEachNode([&](int64_t index, NodeRef node) {
            io.out << index << (node.IsTop() ? "\t" : "\t  ") << TerminalText(session.Label(node))
                   << '\n';
        });
        return Finish(session, io.err);
    }
    JsonWriter json(io.out);
    json.BeginObject();
    json.Key("file").String(args.file);
    json.Key("caption").String(session.Caption());
    json.Key("nodes").BeginArray();
    session.ForEachNode(
        [&](int64_t index, NodeRef node) { WriteJsonNode(json, session, index, node); });
    json.EndArray();
    json.FinishWithError(session.FirstError());
    return Finish(session, io.err);
}

} // namespace brindle::cli
