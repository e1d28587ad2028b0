// extract: the whole container into a folder, one file per entry and
// picture.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "cli/terminal_text.h"
#include "cli/text_matcher.h"

#include "base/app_error.h"

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace brindle::cli {

int Extract(const ExtractArguments& args, Streams io) {
    if (args.dir.empty()) {
        io.err << "extract: DIR is empty; name the folder to write into\n";
        return kExitUsage;
    }
    std::optional<TextMatcher> filter;
    if (args.filter) {
        auto made = TextMatcher::Make(args.filter->pattern, args.filter->regex);
        if (const auto* reason = std::get_if<std::string>(&made)) {
            io.err << "extract: " << *reason << '\n';
            return kExitUsage;
        }
        filter.emplace(std::move(std::get<TextMatcher>(made)));
    }

    ContainerSession session;
    // A file that could not be read leaves nothing to extract and no folder
    // is made; a walk that stopped at an error leaves what it listed.
    if (!session.Open(args.file) && session.TypeCount() == 0)
        return Finish(session, io.err);

    ProgressLine progress(io.err, io.errIsTerminal);
    // Counted here rather than taken from the result, so an error that ends
    // the run early still leaves a true count.
    int64_t written = 0;
    int64_t errors = 0;
    int64_t gaveUp = 0;
    // Once the run's budget is spent, the rest is left out.
    bool tooCostly = false;
    auto report = [&](const std::string& message) {
        ++errors;
        progress.Clear();
        io.err << EscapeControls(MessageBoxText(message)) << '\n';
    };
    ExtractOptions options;
    options.maxOutputBytes = args.maxOutputBytes;
    options.picturesAsPng = args.png;
    if (filter) {
        options.keep = [&](std::string_view label) {
            const MatchResult result = filter->Match(label);
            tooCostly = tooCostly || result == MatchResult::TooCostly;
            gaveUp += result == MatchResult::GaveUp ? 1 : 0;
            return result == MatchResult::Yes;
        };
    }
    ExtractListener listener{
        [&](const std::string& path) {
            ++written;
            if (io.outIsTerminal)
                progress.Clear();
            io.out << EscapeControls(path) << '\n';
        },
        report,
        [&](int64_t done, int64_t total, uint64_t bytes) { progress.Update(done, total, bytes); },
    };
    const ExtractReport result = session.Extract(args.dir, options, listener);
    progress.Clear();
    if (result.stopped == ExtractReport::Stop::OutputLimit) {
        ++errors;
        io.err << "extract: stopped before writing more than " << result.outputLimit << " bytes ("
               << (args.maxOutputBytes ? "--max-output " + args.maxOutputText
                                       : std::string("16 times the container's size + 1 GiB"))
               << "); --max-output SIZE changes the limit, 0 removes it\n";
    }
    if (gaveUp > 0) {
        ++errors;
        io.err << "extract: the filter gave up on " << gaveUp
               << (gaveUp == 1 ? " label" : " labels") << ", which were left out\n";
    }
    if (tooCostly) {
        ++errors;
        io.err << "extract: the filter's regular expression is too costly for this file; the "
                  "entries after the budget ran out were left out\n";
    }
    io.out << written << (written == 1 ? " file" : " files") << " written";
    if (errors > 0)
        io.out << ", " << errors << (errors == 1 ? " error" : " errors");
    io.out << '\n';
    int status = Finish(session, io.err);
    return errors == 0 ? status : kExitHandlerError;
}

} // namespace brindle::cli
