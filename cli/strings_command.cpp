// strings: the string table's listed rows.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include <ostream>

namespace brindle::cli {

int Strings(const ListArguments& args, Streams io) {
    ContainerSession session;
    session.Open(args.file);
    // The row count is read once, and rows run from 1 to it inclusive.
    const int32_t rows = session.StringCount();
    if (!args.json) {
        for (int32_t row = 1; row <= rows; ++row) {
            StringRow text = session.String(row);
            // TerminalText escapes tabs too, so a tab inside a key cannot be taken for the
            // separator.
            io.out << TerminalText(text.key) << '\t' << TerminalText(text.value) << '\n';
        }
        return Finish(session, io.err);
    }
    JsonWriter json(io.out);
    // The document is {"strings":[{"row":…,"key":…,"value":…},…],"error":…}.
    json.BeginObject();
    json.Key("strings").BeginArray();
    for (int32_t row = 1; row <= rows; ++row) {
        StringRow text = session.String(row);
        json.BeginObject();
        // The same 1-based number the plain loop counts with.
        json.Key("row").Number(row);
        json.Key("key").Text(text.key);
        json.Key("value").Text(text.value);
        json.EndObject();
    }
    json.EndArray();
    json.FinishWithError(session.FirstError());
    return Finish(session, io.err);
}

} // namespace brindle::cli
