/*
 * Tests TextMatcher, which matches a pattern against Windows-1252 label text either as a plain
 * substring or as a regular expression limited by a step budget, and tests the find command that
 * applies it. Make returns either a matcher or the reason a pattern is refused. Match answers Yes
 * or No; it answers GaveUp when one text passes its limit and TooCostly once the file's budget is
 * spent, until NewBudget is called. find prints file, node and label separated by tabs, or as
 * JSON.
 */
#include "cli/text_matcher.h"
#include "tests/cli/run_cli.h"

#include "testing/costly_containers.h"
#include "testing/xom_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace brindle::cli {
namespace {

using fixture::XomBuilder;

// A refusal fails the test and answers No, so the caller's expectation still reports the case.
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
    // Case folding covers ASCII letters only, so the accented capital fails to match. A character
    // that Windows-1252 lacks never matches, and .* is taken literally.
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
    // In regex mode the text is turned into UTF-8 first, so the high byte is one character for the
    // dot and matches the \x{20AC} escape. Case matters unless (?i) is given.
    EXPECT_EQ(Match("^0x[0-9A-F]+ \\(logo", true, "0x1F (logo.tga)"), MatchResult::Yes);
    EXPECT_EQ(Match("LOGO", true, "logo"), MatchResult::No);
    EXPECT_EQ(Match("(?i)LOGO", true, "logo"), MatchResult::Yes);
    EXPECT_EQ(Match("^caf.$", true, "caf\xE9"), MatchResult::Yes); // é is one character
    EXPECT_EQ(Match("\\x{20AC}", true, "\x80"), MatchResult::Yes);
}

TEST(TextMatcher, RefusesPatternsItCannotUse) {
    // The refusals are an unclosed group, a 0xFF byte in either mode, and a lead byte 0xC3 with
    // nothing after it.
    for (auto [pattern, regex] : {std::pair{"(unclosed", true}, std::pair{"\xFF", true},
                                  std::pair{"\xFF", false}, std::pair{"\xC3", false}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(TextMatcher::Make(pattern, regex)))
            << pattern;
    }
}

TEST(TextMatcher, ARunawayExpressionGivesUpInsteadOfHanging) {
    // Exponential backtracking: each added "a" doubles the work.
    const std::string text = std::string(40, 'a') + "!";
    // Each text has its own step limit, so a runaway text answers GaveUp rather than TooCostly.
    EXPECT_EQ(Match("^(a|aa)+$", true, text), MatchResult::GaveUp);
    EXPECT_EQ(Match("^(\\w+\\s?)*$", true, text), MatchResult::GaveUp);
}

TEST(TextMatcher, AFileSpendsItsBudgetOnceAndThenEveryMatchIsTooCostly) {
    auto made = TextMatcher::Make(fixture::kBacktrackingPattern, true);
    TextMatcher& matcher = std::get<TextMatcher>(made);
    const std::string label = "0x1 (" + std::string(1000, 'a') + ")";
    int matched = 0;
    while (matcher.Match(label) != MatchResult::TooCostly)
        ++matched;
    // The floor's 10 million steps and each text's share of 64 a byte: a
    // million steps a text at most, so some ten texts pass first.
    EXPECT_GE(matched, 1);
    EXPECT_LE(matched, 20);
    // Each text adds at most kRegexStepsPerByte for each of its bytes plus one above
    // kRegexStepsFloor, which gives this bound after matched+1 texts of 1005 bytes.
    EXPECT_LE(matcher.StepsAllowed(), kRegexStepsFloor + kRegexStepsPerByte * (label.size() + 1) *
                                                             static_cast<uint64_t>(matched + 1));
    // Spent, it answers at once, and the next file has a budget of its own.
    const uint64_t spent = matcher.StepsAllowed();
    // Once the budget is spent, Match answers TooCostly at once and StepsAllowed stays put;
    // NewBudget restores matching.
    EXPECT_EQ(matcher.Match("a.tga"), MatchResult::TooCostly);
    EXPECT_EQ(matcher.StepsAllowed(), spent);
    matcher.NewBudget();
    EXPECT_EQ(matcher.Match("a.tga"), MatchResult::Yes);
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
    // Type labels are searched too, so Mesh(2) and Meshes(1) match but XImage(1) does not. Node
    // numbers count every node of a file from 0 in tree order.
    CliResult r = RunCli({"find", "mesh", one_, two_});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              one_ + "\t2\tMesh(2)\n" + one_ + "\t3\t0x2 (Mesh01)\n" + two_ + "\t0\tMeshes(1)\n");
    EXPECT_EQ(r.err, "");

    r = RunCli({"find", "CAF\xC3\xA9", one_});
    // The label's high byte prints as UTF-8 and its control byte as \x1B.
    EXPECT_EQ(r.out, one_ + "\t4\t0x3 (caf\xC3\xA9\\x1B)\n");
}

TEST_F(FindCommand, SearchesStringValuesWithStrings) {
    CliResult r = RunCli({"find", "--strings", "logo", one_, two_});
    EXPECT_EQ(r.status, 0) << r.err;
    // With --strings the string table is searched instead of the nodes, and the second column
    // holds the string's index.
    EXPECT_EQ(r.out, one_ + "\t01\tlogo.tga\n" + two_ + "\t01\tLOGO\n");
}

TEST_F(FindCommand, RegexAndJson) {
    CliResult r = RunCli({"find", "--regex", "--json", "^0x[12] ", one_, two_});
    EXPECT_EQ(r.status, 0) << r.err;
    auto match = [](const std::string& file, int node, const char* text) {
        return nlohmann::json{{"file", file}, {"node", node}, {"text", text}};
    };
    // JSON gives a single array of file, node and text objects in the same order as the tab form;
    // no match gives [] and status 1.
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
    // The unreadable file is reported with status 2, yet the readable file's match is still
    // printed.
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

namespace brindle::cli {
namespace {

// The first file's labels make the pattern backtrack for ever: its budget
// runs out, the rest of it is not searched, and the next file is.
TEST(FindBudget, ATooCostlyFileStopsWithItsMessageAndTheNextIsSearched) {
    fixture::TempDir dir;
    const fixture::CostlyPair labels = fixture::LongLabels(2000);
    const std::string costly = (dir / "costly.xom").string();
    const std::string plain = (dir / "plain.xom").string();
    fixture::WriteFile(costly, labels.costly);
    fixture::WriteFile(plain, XomBuilder()
                                  .Strings({"", "logo.tga"})
                                  .Type("XImage", 1)
                                  .Entry(fixture::GenericEntry(1))
                                  .Build());
    // The costly file first reports its given-up texts and then its spent budget. plain is still
    // searched but has no match, so the status is 2 and nothing is printed.
    CliResult r = RunCli({"find", "--regex", fixture::kBacktrackingPattern, costly, plain});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The texts given up before the budget ran out are told too.
    EXPECT_EQ(r.err, "find: " + costly +
                         ": the regular expression gave up on 5 texts that it found too costly\n"
                         "find: " +
                         costly +
                         ": the regular expression is too costly for this file; the rest of it "
                         "was not searched\n");

    // A pattern without backtracking stays within budget, so the costly file reports nothing.
    r = RunCli({"find", "--regex", "logo\\.tga", costly, plain});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain + "\t1\t0x1 (logo.tga)\n");

    r = RunCli({"extract", "--filter", fixture::kBacktrackingPattern, "--regex", costly,
                (dir / "out").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "0 files written, 2 errors\n");
    // Under --filter the given-up labels and the spent budget count as two errors, and nothing is
    // written.
    EXPECT_EQ(r.err, "extract: the filter gave up on 5 labels, which were left out\n"
                     "extract: the filter's regular expression is too costly for this file; the "
                     "entries after the budget ran out were left out\n");
}

} // namespace
} // namespace brindle::cli
