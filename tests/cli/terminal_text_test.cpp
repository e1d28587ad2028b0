// Control characters from a container never reach the terminal as they are.
#include "cli/terminal_text.h"
#include "tests/cli/run_cli.h"

#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace brindle::cli {
namespace {

using fixture::XomBuilder;

TEST(EscapeControls, PrintsEachControlCharacterAsItsCodePoint) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, caf\xC3\xA9 \xE2\x82\xAC", "plain text, caf\xC3\xA9 \xE2\x82\xAC"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there", "tab\\x09here"},
        {"cr\rlf\n", "cr\\x0Dlf\\x0A"},
        {"\x1B[2J", "\\x1B[2J"},
        {"del\x7F", "del\\x7F"},
        // U+0080, U+009B (CSI) and U+009F; U+00A0 is no control.
        {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\x80\\x9B\\x9F\xC2\xA0"},
        {"back\\slash", "back\\slash"},
        // Bytes that start no UTF-8 character (a file name in another
        // encoding): 0x9B alone is CSI to some terminals.
        {"a\x9B[2Jb\xFF\xC3", "a\\x9B[2Jb\\xFF\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(EscapeControls(text), expected) << ::testing::PrintToString(text);
}

TEST(TerminalText, ConvertsWindows1252ThenEscapes) {
    // The bytes Windows-1252 leaves undefined are C1 controls.
    EXPECT_EQ(TerminalText("\x80\x81\x8D\x8F\x90\x9D\xE9\x1B"),
              "\xE2\x82\xAC\\x81\\x8D\\x8F\\x90\\x9D\xC3\xA9\\x1B");
}

// A container whose names, strings and detail lines carry control
// characters: an escape sequence, a line feed, a carriage return, a tab.
class EscapedOutput : public ::testing::Test {
protected:
    EscapedOutput() {
        XomBuilder xom;
        xom.Strings({"", "evil\x1B[31m", "two\nlines", "cr\rhere", "tab\tbed\x9D"})
            .Type("XStringResourceDetails", 2)
            .Type("Ty\x07pe", 2)
            .Entry(fixture::StringEntry(2, 1))
            .Entry(fixture::StringEntry(3, 4))
            .Entry(fixture::GenericEntry(1))
            .Entry(fixture::GenericEntry(4, {'\r', '\n'}));
        fixture::WriteFile(path_, xom.Build());
    }
    fixture::TempDir dir_;
    std::string path_ = (dir_ / "c.xom").string();
};

TEST_F(EscapedOutput, TreeStringsDetailsAndShowEscapeContainerTexts) {
    CliResult tree = RunCli({"tree", path_});
    EXPECT_EQ(tree.status, 0) << tree.err;
    EXPECT_EQ(tree.out, "0\tXStringResourceDetails(2)\n"
                        "1\t  evil\\x1B[31m = two\\x0Alines\n"
                        "2\t  tab\\x09bed\\x9D = cr\\x0Dhere\n"
                        "3\tTy\\x07pe(2)\n"
                        "4\t  0x1 (evil\\x1B[31m)\n"
                        "5\t  0x4 (tab\\x09bed\\x9D)\n");

    CliResult strings = RunCli({"strings", path_});
    EXPECT_EQ(strings.out, "01\tevil\\x1B[31m\n02\ttwo\\x0Alines\n03\tcr\\x0Dhere\n"
                           "04\ttab\\x09bed\\x9D\n");

    // Each detail line ends in CR LF; the LF and CR inside the values are
    // escaped.
    CliResult details = RunCli({"details", path_});
    EXPECT_EQ(details.out, "evil\\x1B[31m = two\\x0Alines\ntab\\x09bed\\x9D = cr\\x0Dhere\n");

    CliResult show = RunCli({"show", path_, "4"});
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, "0x1 (evil\\x1B[31m) 4(0)\nStrings: (5) - (38)\n01  00  00  01  \n");
}

// File names reach plain output escaped as container texts are: a name
// holding a tab and a line feed would forge result lines, an escape
// sequence would reach the terminal. --json keeps them as they are.
TEST(FileNames, PlainOutputEscapesEveryFileAndFolderName) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names cannot hold control characters";
#endif
    fixture::TempDir dir;
    const std::string odd = "odd\tname\nforged\x1B]0;title\x07";
    const std::string file = (dir / (odd + ".xom")).string();
    const std::string shown = EscapeControls(file);
    ASSERT_NE(shown, file);
    fixture::WriteFile(file, XomBuilder()
                                 .Strings({"", "logo"})
                                 .Type("Mesh\x9D", 1)
                                 .Entry(fixture::GenericEntry(1))
                                 .Build());

    CliResult find = RunCli({"find", "logo", file});
    EXPECT_EQ(find.out, shown + "\t1\t0x1 (logo)\n");
    CliResult json = RunCli({"find", "--json", "logo", file});
    EXPECT_NE(json.out.find("\\t"), std::string::npos) << json.out; // JSON's own escape

    CliResult status = RunCli({"status", file});
    EXPECT_EQ(status.out.substr(0, status.out.find('\n')),
              "Brindle v1.5 by Tolvanek - [" + EscapeControls(odd) + ".xom]");

    const std::string missing = (dir / (odd + "missing.xom")).string();
    CliResult error = RunCli({"tree", missing});
    EXPECT_EQ(error.err,
              EscapeControls("Cannot open file \"" + missing + "\". No such file or directory.") +
                  "\n");
    CliResult thumbnail = RunCli({"thumbnail", file, (dir / "t.png").string(), "64"});
    EXPECT_EQ(thumbnail.err, "thumbnail: " + shown + " holds no picture, nothing written\n");

    // Extract prints the paths it writes the same way; the type's C1
    // control became "_" in the name itself.
    const std::string out = (dir / (odd + "out")).string();
    CliResult extract = RunCli({"extract", file, out});
    EXPECT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(extract.out, EscapeControls(out) + "/Mesh_/logo_(0).bin\n1 file written\n");
}

} // namespace
} // namespace brindle::cli
