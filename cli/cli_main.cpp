// The command line: CLI11 reads it into the commands' arguments, then the
// chosen command runs. Usage errors end with status 2 and a message on
// stderr; help goes to stdout with status 0.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/size_argument.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace brindle::cli {
namespace {

using RunCommand = std::function<int(Streams)>;

// The top-level help's footer; find and diff give statuses 1 and 2 their own meanings.
constexpr const char* kExitStatusHelp =
    "Exit status: 0 done; 1 the viewer raised an error, a node showed no picture where\n"
    "one was needed, or a file could not be written; 2 a usage error.\n"
    "find: 0 matched, 1 nothing matched, 2 a FILE could not be read.\n"
    "diff: 0 no differences, 1 differences, 2 a container could not be read.";

constexpr const char* kFindHelp =
    "Prints FILE, TAB, node number, TAB, node text for every node (type or entry) whose\n"
    "text contains PATTERN, ignoring the case of ASCII letters; with --strings, FILE,\n"
    "TAB, key, TAB, value for every string whose value does. Exit status: 0 when\n"
    "anything matched, 1 when nothing did, 2 when a FILE could not be read (the other\n"
    "files are still searched).";

constexpr const char* kDiffHelp =
    "Prints a line per difference: \"- \" removed, \"+ \" added or \"~ \" changed, then\n"
    "  TYPE                 a type only in A or only in B (its entries are not listed)\n"
    "  TYPE TAB LABEL       an entry of a type both hold\n"
    "  KEY TAB VALUE...     a string: A's value, B's value, or both when changed\n"
    "TYPE is the type's name, with #K added for the k-th record of that name from the\n"
    "second on. Exit status: 0 when nothing differs, 1 when something does, 2 when a\n"
    "container cannot be read or its open ends with an error.";

// Each command's arguments live in a struct that the command runs on once
// the whole line has been read.
template <typename CommandArguments>
std::shared_ptr<CommandArguments> Bind(CLI::App* command, RunCommand& run,
                                       int (*body)(const CommandArguments&, Streams)) {
    // The arguments are shared by the options that write into them and the callback's closure, so
    // they outlive this function and stay at one address while CLI11 fills them.
    auto args = std::make_shared<CommandArguments>();
    // CLI11 fires this when the subcommand was used; it only stores the command in run, which Main
    // calls after the whole line is parsed, so the body sees every option. run is held by
    // reference and must outlive the parse.
    command->callback(
        [&run, args, body] { run = [args, body](Streams io) { return body(*args, io); }; });
    return args;
}

void AddFile(CLI::App* command, std::string& file) {
    command->add_option("FILE", file, "a container (.xom)")->required();
}

void AddListCommand(CLI::App& app, RunCommand& run, const char* name, const char* description,
                    int (*body)(const ListArguments&, Streams)) {
    CLI::App* command = app.add_subcommand(name, description);
    auto args = Bind(command, run, body);
    AddFile(command, args->file);
    command->add_flag("--json", args->json, "print one JSON document");
}

void AddShow(CLI::App& app, RunCommand& run) {
    CLI::App* command = app.add_subcommand("show", "select node N and print what the window shows");
    command->footer("Prints the two status panels, a line each, then the text view, or\n"
                    "\"picture LEFT TOP WIDTH HEIGHT\" when a picture is shown.");
    auto args = Bind(command, run, Show);
    AddFile(command, args->file);
    command->add_option("N", args->node, "a node's number as tree prints it")->required();
    // The leading "!" makes CLI11 store false when --no-preview is given; preview stays true
    // otherwise.
    command->add_flag("!--no-preview", args->preview, "select with the preview unticked");
    command->add_flag("--json", args->json, "print one JSON document");
}

constexpr const char* kInspectHelp =
    "Prints NAME, TAB, VALUE a line each: offset, position (in the file), int8, uint8,\n"
    "int16, uint16, int32, uint32, int64, uint64 (little-endian), float32, float64\n"
    "(shortest text that reads back the same, nan, inf, -inf), index (the string index\n"
    "there: value, wide or narrow, key), string (the value of the string it names),\n"
    "text (up to 64 bytes up to the first zero byte) and rgba (4 bytes in hex). A value\n"
    "that needs more bytes than the entry has left is \"-\". An OFFSET at or past the\n"
    "end of the data, or a node without data, is a usage error.";

void AddInspect(CLI::App& app, RunCommand& run) {
    CLI::App* command = app.add_subcommand(
        "inspect", "print what node N's data bytes read as from OFFSET on, in every number form");
    command->footer(kInspectHelp);
    auto args = Bind(command, run, Inspect);
    AddFile(command, args->file);
    command->add_option("N", args->node, "a node's number as tree prints it")->required();
    command
        ->add_option("OFFSET", args->offset,
                     "a byte of the node's data: decimal, or hexadecimal after 0x")
        ->required();
    command->add_flag("--json", args->json, "print one JSON document");
}

void AddSave(CLI::App& app, RunCommand& run, const char* name, const char* description,
             int (*body)(const SaveArguments&, Streams)) {
    CLI::App* command = app.add_subcommand(name, description);
    auto args = Bind(command, run, body);
    AddFile(command, args->file);
    command->add_option("N", args->node, "a node's number as tree prints it")->required();
    command->add_option("OUT", args->out, "the file to write")->required();
}

void AddPattern(CLI::App* command, PatternArguments& pattern) {
    command->add_flag("--regex", pattern.regex,
                      "PATTERN is a regular expression (PCRE2; case-sensitive unless it "
                      "starts with (?i))");
}

void AddExtract(CLI::App& app, RunCommand& run) {
    CLI::App* command = app.add_subcommand(
        "extract", "write every entry, and every picture, into DIR; one folder per type");
    auto args = Bind(command, run, Extract);
    // The filter is bound separately and copied into args->filter only when --filter was given, so
    // without it the optional stays empty instead of holding an empty pattern.
    auto filter = std::make_shared<PatternArguments>();
    AddFile(command, args->file);
    command->add_option("DIR", args->dir, "the folder to write into (made when missing)")
        ->required();
    command->add_flag("--png", args->png, "write pictures as PNG instead of TGA");
    CLI::Option* pattern = command->add_option(
        "--filter", filter->pattern,
        "write only the entries whose node text contains PATTERN (ASCII case ignored)");
    pattern->type_name("PATTERN");
    // --regex without --filter is rejected, since it only changes how that pattern is read.
    command
        ->add_flag("--regex", filter->regex,
                   "--filter's PATTERN is a regular expression (PCRE2; case-sensitive "
                   "unless it starts with (?i))")
        ->needs(pattern);
    // The check rejects text ParseByteSize cannot read before the value is stored; the text is
    // kept too, for messages. Units follow the help, e.g. "500M" is 500 × 1024 × 1024 bytes.
    command
        ->add_option_function<std::string>(
            "--max-output",
            [args](const std::string& text) {
                args->maxOutputBytes = ParseByteSize(text);
                args->maxOutputText = text;
            },
            "stop before the output passes SIZE bytes (default: 16 times the container's size + "
            "1 GiB; K, M, G, T: powers of 1024; 0: no limit)")
        ->type_name("SIZE")
        ->check([](const std::string& text) {
            return ParseByteSize(text) ? std::string()
                                       : "SIZE must be a byte count such as 500M, not " + text;
        });
    // Runs once this subcommand's words are parsed, when pattern->count() tells whether --filter
    // appeared.
    command->parse_complete_callback([args, filter, pattern] {
        if (pattern->count() > 0)
            args->filter = *filter;
    });
}

void AddFind(CLI::App& app, RunCommand& run) {
    CLI::App* command =
        app.add_subcommand("find", "print the nodes or strings of the FILEs that match PATTERN");
    command->footer(kFindHelp);
    auto args = Bind(command, run, Find);
    // PATTERN comes first and FILE takes every remaining word, so one or more files follow the
    // pattern.
    command->add_option("PATTERN", args->pattern.pattern, "the text to look for")->required();
    command->add_option("FILE", args->files, "containers (.xom)")->required();
    command->add_flag("--strings", args->strings,
                      "search the string table's values; print FILE, TAB, key, TAB, value");
    AddPattern(command, args->pattern);
    command->add_flag("--json", args->json, "print a JSON list of the matches");
}

void AddDiff(CLI::App& app, RunCommand& run) {
    CLI::App* command = app.add_subcommand("diff", "print what changed from container A to B");
    command->footer(kDiffHelp);
    auto args = Bind(command, run, Diff);
    command->add_option("A", args->a, "the older container")->required();
    command->add_option("B", args->b, "the newer container")->required();
    command->add_flag("--json", args->json, "print one JSON document");
}

void AddThumbnail(CLI::App& app, RunCommand& run) {
    CLI::App* command = app.add_subcommand(
        "thumbnail", "write the first picture, shrunk to fit SIZE x SIZE, as PNG");
    command->footer("Writes the first XImage entry in tree order whose picture decodes and is\n"
                    "not empty, with its own alpha, shrunk by area averaging to fit SIZE x SIZE\n"
                    "(never enlarged), as PNG. Status 1 and nothing written when there is none.");
    auto args = Bind(command, run, Thumbnail);
    AddFile(command, args->file);
    command->add_option("OUT", args->out, "the PNG file to write")->required();
    // CLI::Range makes a size outside 1 to kMaxThumbnailSize a usage error.
    command->add_option("SIZE", args->size, "the longest side in pixels, 1 to 4096")
        ->required()
        ->check(CLI::Range(1, kMaxThumbnailSize));
}

// Commands are added in the order the top-level help lists them.
void AddCommands(CLI::App& app, RunCommand& run) {
    AddListCommand(app, run, "tree", "print every node: its number, TAB, its text", Tree);
    AddListCommand(app, run, "strings", "print the string table: key, TAB, value", Strings);
    AddListCommand(app, run, "details", "print the detail lines the open collects", Details);
    AddListCommand(app, run, "status", "print the caption and the two status panels", Status);
    AddShow(app, run);
    AddInspect(app, run);
    AddSave(app, run, "picture",
            "write node N's picture as the viewer shows it (over the checkerboard) as TGA",
            Picture);
    AddSave(app, run, "save-bin", "write node N's data bytes, as \"Save selected data\" does",
            SaveBin);
    AddSave(app, run, "save-tga",
            "write node N's picture with its own alpha, as \"Save image as *.tga\" does", SaveTga);
    AddSave(app, run, "save-png", "write the picture save-tga writes as PNG", SavePng);
    AddExtract(app, run);
    AddFind(app, run);
    AddDiff(app, run);
    AddThumbnail(app, run);
}

// A failed write (a full disk, a closed pipe) must not pass for success.
int CheckOutput(int status, Streams io) {
    // errno is cleared so the message names only an error this flush raised; it is copied before
    // writing to err, which may change it.
    errno = 0;
    io.out.flush();
    // Checking the stream after the flush catches failures in output that was buffered until now.
    if (io.out)
        return status;
    const int error = errno;
    io.err << "brindle-cli: cannot write to standard output";
    if (error != 0)
        io.err << ": " << std::strerror(error);
    io.err << '\n';
    // A usage status stays 2; any other, success included, becomes 1 so lost output never counts
    // as done.
    return status == kExitUsage ? kExitUsage : kExitHandlerError;
}

} // namespace

int Main(Arguments args, Streams io) {
    CLI::App app("Runs the commands of the Brindle viewer for Worms3D .xom containers without "
                 "a window and prints what they leave behind.",
                 "brindle-cli");
    app.footer(kExitStatusHelp);
    // Every parse error prints as "brindle-cli: ..." followed by where to find help.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("brindle-cli: ") + error.what() +
               "\nRun 'brindle-cli --help' or 'brindle-cli COMMAND --help' for more "
               "information.\n";
    });
    app.set_version_flag("--version", std::string("brindle-cli ") + BRINDLE_VERSION);
    // Exactly one command per line; none is a usage error.
    app.require_subcommand(1);
    // The same command line on every system: "/path" is a file, never an
    // option (CLI11 reads it as one on Windows by default). Commands made
    // below inherit this.
    app.allow_windows_style_options(false);
    RunCommand run;
    AddCommands(app, run);

    // An empty line prints the help on stderr and ends as a usage error, not as success.
    if (args.empty()) {
        io.err << app.help();
        return kExitUsage;
    }
    const std::string first(args[0]);
    // A first word that is neither an option nor a command name gets its own message; --help,
    // --version and other options go on to CLI11.
    if (!first.starts_with('-') &&
        app.get_subcommands([&](CLI::App* command) { return command->check_name(first); })
            .empty()) {
        io.err << "unknown command: " << args[0] << '\n' << app.help();
        return kExitUsage;
    }
    // CLI11 takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    try {
        app.parse(words);
    } catch (const CLI::ParseError& error) {
        // Help and version arrive as ParseErrors with code 0, which app.exit prints to out; real
        // errors go to err, and any nonzero code becomes 2.
        const int status = app.exit(error, io.out, io.err);
        // Help output is checked too, so a closed pipe during --help still fails.
        return CheckOutput(status == 0 ? kExitOk : kExitUsage, io);
    }
    // The chosen command runs, and its status is checked against a failed write like any other.
    return CheckOutput(run(io), io);
}

} // namespace brindle::cli
