// --json on tree, strings, details, status and show: one document, texts in
// UTF-8, the viewer's error in "error".
#include "tests/cli/run_cli.h"

#include "testing/xom_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace brindle::cli {
namespace {

using fixture::Bytes;
using fixture::XomBuilder;
using nlohmann::json;

// Fails with stderr shown when stdout is empty, and requires one closing line feed; json::parse
// throws on text that is not a single JSON document, and gtest reports that as a failure of the
// calling test.
json Parse(const CliResult& r) {
    EXPECT_FALSE(r.out.empty()) << r.err;
    EXPECT_EQ(r.out.back(), '\n');
    return json::parse(r.out);
}

// Node 0 "XImage(2)": 1 a 2 x 3 32-bit picture, 2 a record of an unknown
// type; node 3 "Caf\xE9(1)": 4 an entry named from the string table.
class JsonOutput : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir_ exists before path_ reads it, and this body
    // runs after both. The image records hold 2 x 3 x 4 = 24 and 2 x 2 x 4 = 16 bytes, four per
    // 32-bit pixel; "caf\xE9" is a raw Windows-1252 byte that --json output turns into UTF-8.
    JsonOutput() {
        xom_.Strings({"", "pic\x1B", "caf\xE9"})
            .Type("XImage", 2)
            .Type("Caf\xE9", 1)
            .Entry(fixture::ImageEntry({2, 3, 0, 4, 1, 1, Bytes(24, 0x80)}))
            .Entry(fixture::ImageEntry({2, 2, 10, 4, 1, 1, Bytes(16, 0)}))
            .Entry(fixture::GenericEntry(2, {0xAB}));
        file_ = xom_.Build();
        fixture::WriteFile(path_, file_);
    }
    fixture::TempDir dir_;
    std::string path_ = (dir_ / "c.xom").string();
    XomBuilder xom_;
    Bytes file_;
};

TEST_F(JsonOutput, TreeListsEveryNodeWithItsSlot) {
    CliResult r = RunCli({"tree", path_, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    // An entry node's offset is four bytes past its tag, and its size runs to the next tag, or to
    // the file's end for the last one. Sibling counts from 0 within its type. Type nodes carry
    // only node, level and text.
    json expected = {{"file", path_},
                     {"caption", "Brindle v1.5 by Tolvanek - [c.xom]"},
                     {"nodes",
                      {{{"node", 0}, {"level", 0}, {"text", "XImage(2)"}},
                       {{"node", 1},
                        {"level", 1},
                        {"text", "0x1 (pic\x1B)"},
                        {"sibling", 0},
                        {"offset", xom_.EntryTag(0) + 4},
                        {"size", xom_.EntryTag(1) - xom_.EntryTag(0)},
                        {"image", true}},
                       {{"node", 2},
                        {"level", 1},
                        {"text", "0x1 (pic\x1B)"},
                        {"sibling", 1},
                        {"offset", xom_.EntryTag(1) + 4},
                        {"size", xom_.EntryTag(2) - xom_.EntryTag(1)},
                        {"image", true}},
                       {{"node", 3}, {"level", 0}, {"text", "Caf\xC3\xA9(1)"}},
                       {{"node", 4},
                        {"level", 1},
                        {"text", "0x2 (caf\xC3\xA9)"},
                        {"sibling", 0},
                        {"offset", xom_.EntryTag(2) + 4},
                        {"size", file_.size() - xom_.EntryTag(2)},
                        {"image", false}}}},
                     {"error", nullptr}};
    EXPECT_EQ(Parse(r), expected);
}

// "--json" stands before the path here and after it in the tree test, so its place among the words
// does not matter. Row 0 of the string table is not listed.
TEST_F(JsonOutput, StringsDetailsAndStatus) {
    EXPECT_EQ(Parse(RunCli({"strings", "--json", path_})),
              json({{"strings",
                     {{{"row", 1}, {"key", "01"}, {"value", "pic\x1B"}},
                      {{"row", 2}, {"key", "02"}, {"value", "caf\xC3\xA9"}}}},
                    {"error", nullptr}}));

    XomBuilder details;
    details.Strings({"", "n\xE9"}).Type("XIntResourceDetails", 2).Type("Z", 1);
    // Only XIntResourceDetails entries give detail lines, so the empty entry under "Z" adds none.
    details.Entry(fixture::IntEntry(7, 1)).Entry(fixture::IntEntry(8, 1)).Entry({});
    fixture::WriteFile(dir_ / "d.xom", details.Build());
    EXPECT_EQ(Parse(RunCli({"details", "--json", (dir_ / "d.xom").string()})),
              json({{"lines", {"n\xC3\xA9 = 7", "n\xC3\xA9 = 8"}}, {"error", nullptr}}));

    // The info panel counts the strings and their bytes, terminators included: 1 + 5 + 5 = 11 for
    // "", "pic\x1B" and "caf\xE9".
    EXPECT_EQ(Parse(RunCli({"status", "--json", path_})),
              json({{"caption", "Brindle v1.5 by Tolvanek - [c.xom]"},
                    {"main", "2"},
                    {"info", "Strings: (3) - (11)"},
                    {"error", nullptr}}));
}

// A picture node gives null text and its geometry; node 4 is no picture, so picture is null and
// text is a hex dump of the record, each byte followed by two spaces.
TEST_F(JsonOutput, ShowGivesThePictureOrTheText) {
    EXPECT_EQ(
        Parse(RunCli({"show", path_, "1", "--json"})),
        json({{"main", "0x1 (pic\x1B)"},
              {"info", "2x3x32bit type:0"},
              {"text", nullptr},
              {"picture", {{"left", 99}, {"top", 87}, {"width", 2}, {"height", 3}, {"bits", 32}}},
              {"error", nullptr}}));
    EXPECT_EQ(Parse(RunCli({"show", path_, "4", "--json"})),
              json({{"main", "0x2 (caf\xC3\xA9) 4(0)"},
                    {"info", "Strings: (3) - (11)"},
                    {"text", "01  00  00  02  AB  \n"},
                    {"picture", nullptr},
                    {"error", nullptr}}));
}

TEST_F(JsonOutput, AnOpenErrorIsInTheDocumentAndTheStatus) {
    XomBuilder broken;
    // The second entry's value index 5 lies past the two-row string table, so every command exits
    // 1 with the message in "error", yet details still prints the first entry's line.
    broken.Strings({"", "Alpha"})
        .Type("XStringResourceDetails", 2)
        .Entry(fixture::StringEntry(1, 1))
        .Entry(fixture::StringEntry(5, 1));
    const std::string path = (dir_ / "broken.xom").string();
    fixture::WriteFile(path, broken.Build());
    for (const char* command : {"tree", "strings", "details", "status"}) {
        CliResult r = RunCli({command, path, "--json"});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(Parse(r)["error"], "List index out of bounds (4)") << command;
    }
    EXPECT_EQ(Parse(RunCli({"details", path, "--json"}))["lines"], json({"Alpha = Alpha"}));

    // A file that cannot be opened still yields a whole document: the caption without a file name,
    // an empty nodes array and the system's message.
    const std::string missing = (dir_ / "missing.xom").string();
    CliResult r = RunCli({"tree", missing, "--json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Parse(r), json({{"file", missing},
                              {"caption", "Brindle for Worms3D v1.5 by Tolvanek"},
                              {"nodes", json::array()},
                              {"error", "Cannot open file \"" + missing +
                                            "\". No such file or directory."}}));
}

// Container texts are converted from Windows-1252, but a path byte that is not UTF-8 becomes
// U+FFFD (EF BF BD) in "file" and in the caption, which keeps the output valid JSON.
TEST_F(JsonOutput, APathThatIsNotUtf8StaysValidJson) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows paths are UTF-16: every one of them is UTF-8 here";
#endif
    const std::string path = (dir_ / "caf\xE9.xom").string();
    fixture::WriteFile(path, file_);
    CliResult r = RunCli({"tree", path, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    json document = Parse(r);
    EXPECT_EQ(document["file"], (dir_ / "caf\xEF\xBF\xBD.xom").string());
    EXPECT_EQ(document["caption"], "Brindle v1.5 by Tolvanek - [caf\xEF\xBF\xBD.xom]");
}

} // namespace
} // namespace brindle::cli
