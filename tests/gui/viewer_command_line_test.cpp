// The viewer's command line: which argument lists open the window (and on
// which FILE, byte for byte), which print and exit, which are usage errors.

#include "qt/viewer_command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brindle::qt {
namespace {

using Kind = ViewerStart::Kind;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

ViewerStart Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"brindle"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    return ParseViewerCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

struct RunCase {
    std::vector<std::string> args;
    std::optional<std::string> file;
};

TEST(ViewerCommandLine, RunsTheViewerOnTheFileGivenExactly) {
    const std::vector<RunCase> cases{
        {{}, std::nullopt},
        {{"sample.xom"}, "sample.xom"},
        {{"/abs/with space/a.xom"}, "/abs/with space/a.xom"},
        // Bytes that are not UTF-8 stay as they are.
        {{"caf\xe9\xff.xom"}, "caf\xe9\xff.xom"},
        // A lone dash is a name, not an option.
        {{"-"}, "-"},
        {{"--", "-reverse"}, "-reverse"},
        {{"--", "--help"}, "--help"},
        {{"--", "--"}, "--"},
        {{"--"}, std::nullopt},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ViewerStart start = Parse(c.args);
        EXPECT_EQ(start.kind, Kind::Run);
        EXPECT_EQ(start.file, c.file);
        EXPECT_EQ(start.text, "");
    }
}

struct ExitCase {
    std::vector<std::string> args;
    Kind kind;
    std::string text; // a regular expression for the whole text
};

TEST(ViewerCommandLine, PrintsOrRefusesWithoutOpeningAWindow) {
    const std::string help = "usage: brindle \\[--help\\] \\[--version\\] \\[--\\] \\[FILE\\]\n"
                             "(.|\n)*--help (.|\n)*--version (.|\n)*";
    const std::string version = "brindle [0-9]+\\.[0-9]+(\\.[0-9]+)*\n";
    const std::vector<ExitCase> cases{
        {{"--help"}, Kind::Print, help},
        {{"--version"}, Kind::Print, version},
        // Options count wherever they stand before "--"; the first decides.
        {{"a.xom", "--help"}, Kind::Print, help},
        {{"--version", "--help"}, Kind::Print, version},
        {{"--version", "--bogus"}, Kind::Print, version},
        {{"--bogus"}, Kind::UsageError, "brindle: unknown option '--bogus'\n(.|\n)*"},
        {{"--bogus", "--help"}, Kind::UsageError, "brindle: unknown option '--bogus'\n(.|\n)*"},
        {{"-h"}, Kind::UsageError, "brindle: unknown option '-h'\n(.|\n)*"},
        {{"--help=all"}, Kind::UsageError, "brindle: unknown option '--help=all'\n(.|\n)*"},
        {{"--vers"}, Kind::UsageError, "brindle: unknown option '--vers'\n(.|\n)*"},
        // Qt's own options are not taken: Qt never sees the command line.
        {{"-platform", "xcb"}, Kind::UsageError, "brindle: unknown option '-platform'\n(.|\n)*"},
        {{"a.xom", "b.xom"}, Kind::UsageError, "brindle: more than one FILE given\n(.|\n)*"},
        {{"a.xom", "--", "b.xom"}, Kind::UsageError, "brindle: more than one FILE given\n(.|\n)*"},
        {{""}, Kind::UsageError, "brindle: FILE is empty\n(.|\n)*"},
        {{"--", ""}, Kind::UsageError, "brindle: FILE is empty\n(.|\n)*"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ViewerStart start = Parse(c.args);
        EXPECT_EQ(start.kind, c.kind);
        EXPECT_EQ(start.status, c.kind == Kind::Print ? 0 : kViewerUsageStatus);
        EXPECT_THAT(start.text, MatchesRegex(c.text));
        EXPECT_EQ(start.file, std::nullopt);
        if (c.kind == Kind::UsageError) {
            EXPECT_THAT(start.text, HasSubstr("usage: brindle "));
        }
    }
}

TEST(ViewerCommandLine, AnEmptyArgumentVectorRunsTheViewerWithoutAFile) {
    const char* const argv[] = {nullptr};
    const ViewerStart start = ParseViewerCommandLine(0, argv);
    EXPECT_EQ(start.kind, Kind::Run);
    EXPECT_EQ(start.file, std::nullopt);
}

} // namespace
} // namespace brindle::qt
