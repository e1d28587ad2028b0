/*
 * Checks the diff command on two containers built by the fixture. The text form lists type
 * changes, then entry changes, then string-table changes, each marked -, + or ~. It exits 1 when
 * anything differs and 0 when nothing does. The JSON form carries the same changes with node
 * indices on each side, and swapping the operands turns removals into additions. A container that
 * cannot be opened or read gives status 2, with the message prefixed by "diff: " and the path.
 */
#include "tests/cli/run_cli.h"

#include "testing/xom_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace brindle::cli {
namespace {

using fixture::XomBuilder;
using nlohmann::json;

// A:  0 Mesh(3)  1 0x1 (mesh01) {1}   2 0x2 (mesh02) {2}   3 0x1 (mesh01) {3}
//     4 Old(1)   5 0x3 (old)          6 Sound(0)
// B:  0 Mesh(3)  1 0x1 (mesh01) {1}   2 0x1 (mesh01) {4}   3 0x2 (mesh03) {5}
//     4 New(1)   5 0x3 (new)          6 Sound(0)           7 Sound(0)
class DiffCommand : public ::testing::Test {
protected:
    // The entries in both containers use the same type list and string indices, so any change
    // shows up against the other side.
    DiffCommand() {
        XomBuilder a;
        a.Strings({"", "mesh01", "mesh02", "old"})
            .Type("Mesh", 3)
            .Type("Old", 1)
            .Type("Sound", 0)
            .Entry(fixture::GenericEntry(1, {1}))
            .Entry(fixture::GenericEntry(2, {2}))
            .Entry(fixture::GenericEntry(1, {3}))
            .Entry(fixture::GenericEntry(3, {9}));
        fixture::WriteFile(a_, a.Build());
        XomBuilder b;
        b.Strings({"", "mesh01", "mesh03", "new", "extra\x1B"})
            .Type("Mesh", 3)
            .Type("New", 1)
            .Type("Sound", 0)
            .Type("Sound", 0)
            .Entry(fixture::GenericEntry(1, {1}))
            .Entry(fixture::GenericEntry(1, {4}))
            .Entry(fixture::GenericEntry(2, {5}))
            .Entry(fixture::GenericEntry(3, {9}));
        fixture::WriteFile(b_, b.Build());
    }
    fixture::TempDir dir_;
    std::string a_ = (dir_ / "a.xom").string();
    std::string b_ = (dir_ / "b.xom").string();
};

TEST_F(DiffCommand, PrintsTypesThenEntriesThenStrings) {
    CliResult r = RunCli({"diff", a_, b_});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");
    // Entries pair up by type, label and occurrence. A's second mesh01 {3} against B's second
    // mesh01 {4} gives "~". B's extra Sound is "Sound#2". Strings compare by index, and ESC is
    // printed as \x1B.
    EXPECT_EQ(r.out, "- Old\n"
                     "+ New\n"
                     "+ Sound#2\n"
                     "- Mesh\t0x2 (mesh02)\n"
                     "~ Mesh\t0x1 (mesh01)\n"
                     "+ Mesh\t0x2 (mesh03)\n"
                     "~ 02\tmesh02\tmesh03\n"
                     "~ 03\told\tnew\n"
                     "+ 04\textra\\x1B\n");
}

TEST_F(DiffCommand, JsonNamesTheNodesOnBothSides) {
    CliResult r = RunCli({"diff", "--json", a_, b_});
    EXPECT_EQ(r.status, 1) << r.err;
    auto entry = [](const char* change, const char* label, json aNode, json bNode) {
        return json{{"change", change}, {"type", "Mesh"},  {"type_occurrence", 1},
                    {"label", label},   {"a_node", aNode}, {"b_node", bNode}};
    };
    auto text = [](const char* change, const char* key, json a, json b) {
        return json{{"change", change}, {"key", key}, {"a_value", a}, {"b_value", b}};
    };
    json expected = {
        {"types",
         {{{"change", "removed"}, {"type", "Old"}, {"type_occurrence", 1}},
          {{"change", "added"}, {"type", "New"}, {"type_occurrence", 1}},
          {{"change", "added"}, {"type", "Sound"}, {"type_occurrence", 2}}}},
        {"entries",
         {entry("removed", "0x2 (mesh02)", 2, nullptr), entry("changed", "0x1 (mesh01)", 3, 2),
          entry("added", "0x2 (mesh03)", nullptr, 3)}},
        {"strings",
         {text("changed", "02", "mesh02", "mesh03"), text("changed", "03", "old", "new"),
          text("added", "04", nullptr, "extra\x1B")}}};
    // Parsed JSON is compared, so key order and spacing do not matter. null marks the side where a
    // node or string is absent. A's node 3 and B's node 2 are the second mesh01 on each side.
    EXPECT_EQ(json::parse(r.out), expected);
}

TEST_F(DiffCommand, AContainerAgainstItselfDiffersInNothing) {
    CliResult r = RunCli({"diff", a_, a_});
    EXPECT_EQ(r.status, 0);
    // Nothing may be printed on either stream.
    EXPECT_EQ(r.out + r.err, "");
    r = RunCli({"diff", "--json", b_, b_});
    EXPECT_EQ(r.status, 0);
    // An empty JSON diff is exact, compact text on a single line.
    EXPECT_EQ(r.out, R"({"types":[],"entries":[],"strings":[]})"
                     "\n");
}

TEST_F(DiffCommand, ReversedTheChangesTurnAround) {
    // The type, entry and string changes come in the same order as in the forward diff, with - and
    // + swapped.
    CliResult r = RunCli({"diff", b_, a_});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "- New\n"
                     "- Sound#2\n"
                     "+ Old\n"
                     "~ Mesh\t0x1 (mesh01)\n"
                     "- Mesh\t0x2 (mesh03)\n"
                     "+ Mesh\t0x2 (mesh02)\n"
                     "~ 02\tmesh03\tmesh02\n"
                     "~ 03\tnew\told\n"
                     "- 04\textra\\x1B\n");
}

TEST_F(DiffCommand, ContainersThatCannotBeOpenedAreTrouble) {
    const std::string missing = (dir_ / "missing.xom").string();
    CliResult r = RunCli({"diff", a_, missing});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // A missing file's open error is repeated after the "diff: " and path prefix.
    EXPECT_EQ(r.err, "diff: " + missing + ": Cannot open file \"" + missing +
                         "\". No such file or directory.\n");

    XomBuilder broken;
    // String index 5 lies past the only two rows. Even with --json, the failure goes to stderr as
    // plain text and nothing goes to stdout.
    broken.Strings({"", "Alpha"})
        .Type("XStringResourceDetails", 1)
        .Entry(fixture::StringEntry(5, 1));
    const std::string path = (dir_ / "broken.xom").string();
    fixture::WriteFile(path, broken.Build());
    r = RunCli({"diff", "--json", path, a_});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "diff: " + path + ": List index out of bounds (4)\n");
}

} // namespace
} // namespace brindle::cli
