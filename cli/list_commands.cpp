// Commands that print what an open leaves in the window.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include <ostream>
#include <string>

namespace brindle::cli {
namespace {

// Opens the one FILE argument; false after a usage message.
bool OpenOnly(Arguments args, Streams io, Session& session) {
    // The message names no command, only the expected argument.
    if (args.size() != 1) {
        io.err << "expected exactly one FILE\n";
        return false;
    }
    // Open's outcome is not checked here; each command prints what the window holds and ends with
    // session.Finish's status.
    session.Open(std::string(args[0]));
    return true;
}

} // namespace

int Tree(Arguments args, Streams io) {
    Session session;
    if (!OpenOnly(args, io, session))
        return kExitUsage;
    const TreeStore& tree = session.window.Tree();
    int64_t index = 0;
    // Indices run through top nodes and their children in one sequence, children indented two
    // spaces: a top with two children, then a childless top, are numbered 0, 1, 2, 3.
    for (int32_t top = 0; top < tree.TopCount(); ++top) {
        // A child index of -1 names the top node itself.
        io.out << index++ << '\t' << Utf8(tree.Text(NodeRef{top, -1})) << '\n';
        for (int32_t child = 0; child < tree.ChildCount(top); ++child)
            io.out << index++ << "\t  " << Utf8(tree.Text(NodeRef{top, child})) << '\n';
    }
    return session.Finish(io.err);
}

int Strings(Arguments args, Streams io) {
    Session session;
    if (!OpenOnly(args, io, session))
        return kExitUsage;
    const GridTable& grid = session.window.Grid();
    // Grid rows are numbered from 1, through ListedCount inclusive.
    for (int32_t row = 1; row <= grid.ListedCount(); ++row)
        io.out << Utf8(grid.Key(row)) << '\t' << Utf8(grid.Value(row)) << '\n';
    return session.Finish(io.err);
}

int Details(Arguments args, Streams io) {
    Session session;
    if (!OpenOnly(args, io, session))
        return kExitUsage;
    WriteTextAsLines(session.window.Text(), io.out);
    return session.Finish(io.err);
}

int Status(Arguments args, Streams io) {
    Session session;
    if (!OpenOnly(args, io, session))
        return kExitUsage;
    // The caption is printed as it is, without Utf8, unlike the two panels.
    io.out << session.window.Caption() << '\n'
           << Utf8(session.window.StatusText(session.state.MainPanel)) << '\n'
           << Utf8(session.window.StatusText(session.state.InfoPanel)) << '\n';
    return session.Finish(io.err);
}

} // namespace brindle::cli
