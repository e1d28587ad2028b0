// Commands that save: save-bin, save-tga, extract.
#include "app/ops/app_error.h"
#include "app/ops/handler_guard.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/size_argument.h"
#include "export/extract_all.h"
#include "export/save_data.h"
#include "export/save_image.h"
#include "xom/open_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::cli {
namespace {

// Opens FILE; false when the open raised an error (collected for Finish).
// The tree keeps what the walk listed before the error, and the commands work
// on that, as the viewer does.
// FILE N OUT: opens FILE and selects node N.
std::optional<int> OpenAndSelectForSave(std::string_view command, Arguments args, Streams io,
                                        Session& session) {
    if (args.size() != 3) {
        io.err << command << ": expected FILE N OUT\n";
        return kExitUsage;
    }
    return OpenAndSelect(command, session, args[0], args[1], io);
}

struct ExtractArguments {
    std::string file;
    std::string dir;
    std::optional<uint64_t> maxOutput;
    std::string maxOutputText; // as given, for the message
};

// FILE DIR [--max-output SIZE]; the option may also be written
// --max-output=SIZE and stand anywhere after the command.
std::optional<ExtractArguments> ParseExtractArguments(Arguments args, std::ostream& err) {
    constexpr std::string_view kOption = "--max-output";
    ExtractArguments parsed;
    std::vector<std::string_view> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg != kOption && !arg.starts_with(std::string(kOption) + "=")) {
            positional.push_back(arg);
            continue;
        }
        std::optional<std::string_view> size;
        if (arg.size() > kOption.size())
            size = arg.substr(kOption.size() + 1);
        else if (i + 1 < args.size())
            size = args[++i];
        parsed.maxOutput = size ? ParseByteSize(*size) : std::nullopt;
        if (!parsed.maxOutput) {
            err << "extract: --max-output needs a SIZE: bytes, or a number with K, M, G or T "
                   "(powers of 1024); 0 for no limit\n";
            return std::nullopt;
        }
        parsed.maxOutputText = std::string(*size);
    }
    if (positional.size() != 2) {
        err << "extract: expected FILE DIR [--max-output SIZE]\n";
        return std::nullopt;
    }
    if (positional[1].empty()) {
        err << "extract: DIR is empty; name the folder to write into\n";
        return std::nullopt;
    }
    parsed.file = std::string(positional[0]);
    parsed.dir = std::string(positional[1]);
    return parsed;
}

} // namespace

int SaveBin(Arguments args, Streams io) {
    Session session;
    if (std::optional<int> status = OpenAndSelectForSave("save-bin", args, io, session))
        return *status;
    // On a type node the button does nothing, and neither does this.
    session.window.AnswerNextDialog(std::string(args[2]));
    session.Run(Button2Click);
    return session.Finish(io.err);
}

int SaveTga(Arguments args, Streams io) {
    Session session;
    session.window.SetPreviewChecked(true);
    if (std::optional<int> status = OpenAndSelectForSave("save-tga", args, io, session))
        return *status;
    if (!session.window.SaveImageEnabled()) {
        io.err << "save-tga: node " << args[1] << " shows no picture, nothing saved\n";
        session.Finish(io.err);
        return kExitHandlerError;
    }
    session.window.AnswerNextDialog(std::string(args[2]));
    session.Run(Button3Click);
    return session.Finish(io.err);
}

int Extract(Arguments args, Streams io) {
    std::optional<ExtractArguments> parsed = ParseExtractArguments(args, io.err);
    if (!parsed)
        return kExitUsage;
    Session session;
    // A file that could not be read leaves nothing to extract and no folder
    // is made; a walk that stopped at an error leaves what it listed.
    if (!session.Open(parsed->file) && session.window.Tree().TopCount() == 0)
        return session.Finish(io.err);

    // Counted here rather than taken from the result, so an error that ends
    // the run early still leaves a true count.
    int64_t written = 0;
    int64_t errors = 0;
    auto report = [&](const std::string& message) {
        ++errors;
        io.err << MessageBoxText(message) << '\n';
    };
    ExtractListener listener{
        [&](const std::string& path) {
            ++written;
            io.out << path << '\n';
        },
        report,
        nullptr,
    };
    ExtractOptions options;
    options.maxOutputBytes = parsed->maxOutput;
    ExtractReport result;
    RunGuarded(
        [&] { result = ExtractAll(session.state, session.window, parsed->dir, options, listener); },
        report);
    if (result.stopped == ExtractReport::Stop::OutputLimit) {
        ++errors;
        io.err << "extract: stopped before writing more than " << result.outputLimit << " bytes ("
               << (parsed->maxOutput ? "--max-output " + parsed->maxOutputText
                                     : std::string("16 times the container's size + 1 GiB"))
               << "); --max-output SIZE changes the limit, 0 removes it\n";
    }
    io.out << written << (written == 1 ? " file" : " files") << " written";
    if (errors > 0)
        io.out << ", " << errors << (errors == 1 ? " error" : " errors");
    io.out << '\n';
    int status = session.Finish(io.err);
    return errors == 0 ? status : kExitHandlerError;
}

} // namespace brindle::cli
