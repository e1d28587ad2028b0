// find: which containers hold a node, or a string, whose text matches.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "cli/text_matcher.h"

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace brindle::cli {
namespace {

// Exit statuses: 1 when no file matched and nothing went wrong; 2 for a bad pattern or any trouble
// in any file, which outranks matches found.
constexpr int kExitNothingFound = 1;
constexpr int kExitTrouble = 2;

class MatchPrinter {
public:
    // In JSON mode the writer is made here and the top-level array is opened. In plain mode json_
    // stays empty and each match is written as a tab-separated line.
    MatchPrinter(std::ostream& out, bool json) : out_(out) {
        if (json) {
            json_.emplace(out);
            json_->BeginArray();
        }
    }

    void Node(const std::string& file, int64_t index, std::string_view label) {
        if (!json_) {
            out_ << EscapeControls(file) << '\t' << index << '\t' << TerminalText(label) << '\n';
            return;
        }
        json_->BeginObject();
        // The file name is an argument, not container text, so it goes through String while the
        // label goes through Text.
        json_->Key("file").String(file);
        json_->Key("node").Number(index);
        json_->Key("text").Text(label);
        json_->EndObject();
    }

    void Row(const std::string& file, const StringRow& row) {
        if (!json_) {
            out_ << EscapeControls(file) << '\t' << TerminalText(row.key) << '\t'
                 << TerminalText(row.value) << '\n';
            return;
        }
        json_->BeginObject();
        json_->Key("file").String(file);
        json_->Key("key").Text(row.key);
        json_->Key("value").Text(row.value);
        json_->EndObject();
    }

    void Finish() {
        if (!json_)
            return;
        json_->EndArray();
        json_->Finish();
    }

private:
    std::ostream& out_;
    std::optional<JsonWriter> json_;
};

} // namespace

int Find(const FindArguments& args, Streams io) {
    // A pattern that cannot be made comes back as a reason string and ends the run before any file
    // is opened.
    auto made = TextMatcher::Make(args.pattern.pattern, args.pattern.regex);
    if (const auto* reason = std::get_if<std::string>(&made)) {
        io.err << "find: " << *reason << '\n';
        return kExitTrouble;
    }
    TextMatcher& matcher = std::get<TextMatcher>(made);

    MatchPrinter printer(io.out, args.json);
    int64_t matches = 0;
    bool trouble = false;
    for (const std::string& file : args.files) {
        // Each file gets a session of its own, released before the next.
        ContainerSession session;
        session.Open(file);
        int64_t gaveUp = 0;
        // Once the file's budget is spent, the rest of it is not searched.
        bool tooCostly = false;
        // Each file starts with a fresh budget, so one costly file does not use up the search of
        // the next.
        matcher.NewBudget();
        auto matched = [&](std::string_view text) {
            const MatchResult result = matcher.Match(text);
            // The flag is assigned rather than accumulated. This is enough because both loops
            // below stop matching at the first TooCostly, so the flag is never reset before it is
            // read.
            tooCostly = result == MatchResult::TooCostly;
            gaveUp += result == MatchResult::GaveUp ? 1 : 0;
            matches += result == MatchResult::Yes ? 1 : 0;
            return result == MatchResult::Yes;
        };
        if (args.strings) {
            // String rows are numbered from 1 through StringCount inclusive.
            for (int32_t row = 1; row <= session.StringCount() && !tooCostly; ++row) {
                StringRow text = session.String(row);
                // Only the row's value is matched; the key is printed but never searched.
                if (matched(text.value))
                    printer.Row(file, text);
            }
        } else {
            session.ForEachNode([&](int64_t index, NodeRef node) {
                // ForEachNode still visits the remaining nodes, so once the budget is spent each
                // call returns without matching.
                if (tooCostly)
                    return;
                std::string label = session.Label(node);
                if (matched(label))
                    printer.Node(file, index, label);
            });
        }
        // What an open listed before its error is still searched; the
        // error makes the run end in trouble all the same.
        const std::string shown = EscapeControls(file);
        // Errors are reported only after the search, so matches from what the open listed still
        // appear first.
        if (std::optional<std::string> error = session.FirstError()) {
            io.err << "find: " << shown << ": " << EscapeControls(*error) << '\n';
            trouble = true;
        }
        if (gaveUp > 0) {
            io.err << "find: " << shown << ": the regular expression gave up on " << gaveUp
                   << (gaveUp == 1 ? " text" : " texts") << " that it found too costly\n";
            trouble = true;
        }
        if (tooCostly) {
            io.err << "find: " << shown
                   << ": the regular expression is too costly for this file; the rest of it was "
                      "not searched\n";
            trouble = true;
        }
    }
    printer.Finish();
    if (trouble)
        return kExitTrouble;
    // Reached only when no file had trouble.
    return matches > 0 ? kExitOk : kExitNothingFound;
}

} // namespace brindle::cli
