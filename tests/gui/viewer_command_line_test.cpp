// The viewer's command line: which argument lists open the window (and on
// which FILE, byte for byte, with which of Qt's options), which print and
// exit, which are usage errors.

#include "qt/viewer_command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace brindle::qt {
namespace {

using Kind = ViewerStart::Kind;
using ::testing::HasSubstr;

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
    std::vector<std::string> qtArguments = {};
    std::optional<std::string> platform = std::nullopt;
    std::optional<std::string> x11Display = std::nullopt;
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
        // Qt's options go to Qt, with their values, in their order; FILE
        // never does.
        {{"-style", "fusion", "a.xom", "-reverse"}, "a.xom", {"-style", "fusion", "-reverse"}},
        {{"--style=fusion", "-stylesheet=dark.qss"},
         std::nullopt,
         {"--style=fusion", "-stylesheet=dark.qss"}},
        {{"-platform", "offscreen"}, std::nullopt, {"-platform", "offscreen"}, "offscreen"},
        {{"--platform", "xcb", "-platform", "wayland;xcb"},
         std::nullopt,
         {"--platform", "xcb", "-platform", "wayland;xcb"},
         "wayland;xcb"},
        {{"-display", ":1", "-geometry", "433x428+10+20", "-name", "brindle2", "a.xom"},
         "a.xom",
         {"-display", ":1", "-geometry", "433x428+10+20", "-name", "brindle2"},
         std::nullopt,
         ":1"},
        // A value is taken as it is, even one that looks like an option.
        {{"-qwindowtitle", "-reverse", "--", "-style"}, "-style", {"-qwindowtitle", "-reverse"}},
        {{"-session", "1a2b", "-qmljsdebugger=port:1234", "-widgetcount", "-nograb"},
         std::nullopt,
         {"-session", "1a2b", "-qmljsdebugger=port:1234", "-widgetcount", "-nograb"}},
        // After "--" nothing is Qt's.
        {{"--", "-reverse"}, "-reverse"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ViewerStart start = Parse(c.args);
        EXPECT_EQ(start.kind, Kind::Run);
        EXPECT_EQ(start.file, c.file);
        EXPECT_EQ(start.text, "");
        EXPECT_EQ(start.qtArguments, c.qtArguments);
        EXPECT_EQ(start.platform, c.platform);
        EXPECT_EQ(start.x11Display, c.x11Display);
    }
}

struct ExitCase {
    std::vector<std::string> args;
    Kind kind;
    std::string text; // a regular expression for the whole text
};

TEST(ViewerCommandLine, PrintsOrRefusesWithoutOpeningAWindow) {
    const std::string help =
        "usage: brindle \\[-h\\] \\[--version\\] \\[QT-OPTION...\\] \\[--\\] \\[FILE\\]\n"
        "(.|\n)*--help (.|\n)*--version (.|\n)*-platform (.|\n)*brindle-cli(.|\n)*";
    const std::string version = "brindle [0-9]+\\.[0-9]+(\\.[0-9]+)*\n";
    const std::vector<ExitCase> cases{
        {{"--help"}, Kind::Print, help},
        {{"-h"}, Kind::Print, help},
        {{"-style", "fusion", "-h"}, Kind::Print, help},
        {{"--version"}, Kind::Print, version},
        // Options count wherever they stand before "--"; the first decides.
        {{"a.xom", "--help"}, Kind::Print, help},
        {{"--version", "--help"}, Kind::Print, version},
        {{"--version", "--bogus"}, Kind::Print, version},
        {{"--bogus"}, Kind::UsageError, "brindle: unknown option '--bogus'\n(.|\n)*"},
        {{"--bogus", "--help"}, Kind::UsageError, "brindle: unknown option '--bogus'\n(.|\n)*"},
        {{"-help"}, Kind::UsageError, "brindle: unknown option '-help'\n(.|\n)*"},
        {{"--help=all"}, Kind::UsageError, "brindle: unknown option '--help=all'\n(.|\n)*"},
        {{"--vers"}, Kind::UsageError, "brindle: unknown option '--vers'\n(.|\n)*"},
        // Only Qt's own options, in the forms Qt reads.
        {{"-platform=xcb"}, Kind::UsageError, "brindle: unknown option '-platform=xcb'\n(.|\n)*"},
        {{"---style", "fusion"}, Kind::UsageError, "brindle: unknown option '---style'\n(.|\n)*"},
        {{"-styles"}, Kind::UsageError, "brindle: unknown option '-styles'\n(.|\n)*"},
        {{"-platform"}, Kind::UsageError, "brindle: option '-platform' needs a value\n(.|\n)*"},
        {{"a.xom", "--style"},
         Kind::UsageError,
         "brindle: option '--style' needs a value\n(.|\n)*"},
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
        // std::regex rather than GoogleTest's own, which on Windows knows
        // neither groups nor alternatives.
        EXPECT_TRUE(std::regex_match(start.text, std::regex(c.text))) << start.text;
        EXPECT_EQ(start.file, std::nullopt);
        if (c.kind == Kind::UsageError) {
            EXPECT_THAT(start.text, HasSubstr("usage: brindle "));
        }
    }
}

TEST(ViewerCommandLine, QtGetsTheProgramNameAndItsOwnOptionsOnly) {
    const ViewerStart start = Parse({"-reverse", "--", "-style"});
    QtArgv qtArgv("/usr/bin/brindle", start.qtArguments);
    ASSERT_EQ(qtArgv.Count(), 2);
    EXPECT_STREQ(qtArgv.Values()[0], "/usr/bin/brindle");
    EXPECT_STREQ(qtArgv.Values()[1], "-reverse");
    EXPECT_EQ(qtArgv.Values()[2], nullptr);
}

TEST(ViewerCommandLine, AnEmptyArgumentVectorRunsTheViewerWithoutAFile) {
    const char* const argv[] = {nullptr};
    const ViewerStart start = ParseViewerCommandLine(0, argv);
    EXPECT_EQ(start.kind, Kind::Run);
    EXPECT_EQ(start.file, std::nullopt);
}

} // namespace
} // namespace brindle::qt
