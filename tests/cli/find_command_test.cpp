#include "cli/text_matcher.h"
#include "tests/cli/run_cli.h"

#include "testing/xom_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace brindle::cli {
namespace {

using fixture::XomBuilder;

MatchResult Match(const std::string& pattern, bool regex, const std::string& cp1252) {
    auto made = TextMatcher::Make(pattern, regex);
    if (auto* reason = std::get_if<std::string>(&made)) {
        ADD_FAILURE() << *reason;
        return MatchResult::No;
    }
    return std::get<TextMatcher>(made).Match(cp1252);
}

TEST(TextMatcher, PlainPatternsIgnoreTheCaseOfAsciiLettersOnly) {
    struct Case {
        const char* pattern;
        const char* text; // Windows-1252
        MatchResult expected;
    };
    const Case cases[] = {
        {"logo", "0x1 (LOGO.tga)", MatchResult::Yes},
        {"LOGO.TGA", "0x1 (logo.tga)", MatchResult::Yes},
        {"", "anything", MatchResult::Yes},
        {"logos", "logo", MatchResult::No},
        {"caf\xC3\xA9", "CAF\xE9", MatchResult::Yes},     // é as UTF-8 finds é
        {"caf\xC3\xA9", "CAF\xC9", MatchResult::No},      // but not É
        {"\xE2\x82\xAC", "price \x80", MatchResult::Yes}, // the euro sign
        {"\xC2\x81", "a\x81z", MatchResult::Yes},         // an undefined byte
        {"\xE4\xB8\xAD", "anything", MatchResult::No},    // not in Windows-1252
        {".*", "anything", MatchResult::No},              // no pattern syntax
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match(c.pattern, false, c.text), c.expected) << c.pattern << " in " << c.text;
}

TEST(TextMatcher, RegularExpressionsMatchTheUtf8Text) {
    EXPECT_EQ(Match("^0x[0-9A-F]+ \\(logo", true, "0x1F (logo.tga)"), MatchResult::Yes);
    EXPECT_EQ(Match("LOGO", true, "logo"), MatchResult::No);
    EXPECT_EQ(Match("(?i)LOGO", true, "logo"), MatchResult::Yes);
    EXPECT_EQ(Match("^caf.$", true, "caf\xE9"), MatchResult::Yes); // é is one character
    EXPECT_EQ(Match("\\x{20AC}", true, "\x80"), MatchResult::Yes);
}

TEST(TextMatcher, RefusesPatternsItCannotUse) {
    for (auto [pattern, regex] : {std::pair{"(unclosed", true}, std::pair{"\xFF", true},
                                  std::pair{"\xFF", false}, std::pair{"\xC3", false}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(TextMatcher::Make(pattern, regex)))
            << pattern;
    }
}

TEST(TextMatcher, ARunawayExpressionGivesUpInsteadOfHanging) {
    // Exponential backtracking: each added "a" doubles the work.
    const std::string text = std::string(40, 'a') + "!";
    EXPECT_EQ(Match("^(a|aa)+$", true, text), MatchResult::GaveUp);
    EXPECT_EQ(Match("^(\\w+\\s?)*$", true, text), MatchResult::GaveUp);
}

class FindCommand : public ::testing::Test {
protected:
    FindCommand() {
        XomBuilder one;
        one.Strings({"", "logo.tga", "Mesh01", "caf\xE9\x1B"})
            .Type("XImage", 1)
            .Type("Mesh", 2)
            .Entry(fixture::GenericEntry(1))
            .Entry(fixture::GenericEntry(2))
            .Entry(fixture::GenericEntry(3));
        fixture::WriteFile(one_, one.Build());
        XomBuilder two;
        two.Strings({"", "LOGO"}).Type("Meshes", 1).Entry(fixture::GenericEntry(1));
        fixture::WriteFile(two_, two.Build());
    }
    fixture::TempDir dir_;
    std::string one_ = (dir_ / "one.xom").string();
    std::string two_ = (dir_ / "two.xom").string();
};

TEST_F(FindCommand, PrintsEveryMatchingNodeOfEveryFileInTreeOrder) {
    CliResult r = RunCli({"find", "mesh", one_, two_});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              one_ + "\t2\tMesh(2)\n" + one_ + "\t3\t0x2 (Mesh01)\n" + two_ + "\t0\tMeshes(1)\n");
    EXPECT_EQ(r.err, "");

    r = RunCli({"find", "CAF\xC3\xA9", one_});
    EXPECT_EQ(r.out, one_ + "\t4\t0x3 (caf\xC3\xA9\\x1B)\n");
}

TEST_F(FindCommand, SearchesStringValuesWithStrings) {
    CliResult r = RunCli({"find", "--strings", "logo", one_, two_});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, one_ + "\t01\tlogo.tga\n" + two_ + "\t01\tLOGO\n");
}

TEST_F(FindCommand, RegexAndJson) {
    CliResult r = RunCli({"find", "--regex", "--json", "^0x[12] ", one_, two_});
    EXPECT_EQ(r.status, 0) << r.err;
    auto match = [](const std::string& file, int node, const char* text) {
        return nlohmann::json{{"file", file}, {"node", node}, {"text", text}};
    };
    EXPECT_EQ(nlohmann::json::parse(r.out),
              nlohmann::json({match(one_, 1, "0x1 (logo.tga)"), match(one_, 3, "0x2 (Mesh01)"),
                              match(two_, 1, "0x1 (LOGO)")}));

    r = RunCli({"find", "--strings", "--json", "nothing", one_});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "[]\n");
}

TEST_F(FindCommand, ExitStatusTellsMatchNoMatchAndTrouble) {
    EXPECT_EQ(RunCli({"find", "absent", one_, two_}).status, 1);
    EXPECT_EQ(RunCli({"find", "absent", one_, two_}).out, "");

    // A file that cannot be read: the others are still searched.
    const std::string missing = (dir_ / "missing.xom").string();
    CliResult r = RunCli({"find", "logo", missing, one_});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, one_ + "\t1\t0x1 (logo.tga)\n");
    EXPECT_EQ(r.err, "find: " + missing + ": Cannot open file \"" + missing +
                         "\". No such file or directory.\n");

    // A pattern that cannot be used is a usage error.
    r = RunCli({"find", "--regex", "(", one_});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("find: the regular expression is not valid at offset 1"),
              std::string::npos)
        << r.err;
}

} // namespace
} // namespace brindle::cli
