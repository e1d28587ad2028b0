#include "export/path_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brindle {
namespace {

TEST(SafeComponent, KeepsEveryNameOneComponentThatLinuxAndWindowsBothHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"XImage", "XImage"},
        {"a/b\\c:d", "a_b_c_d"},
        {std::string("a\0b", 3), "a_b"},
        {"line\nbreak\ttab\x7F", "line_break_tab_"},
        // C1 controls (the Windows-1252 bytes 0x8D and 0x9D among them) are
        // one character each; U+00A0 is none.
        {"a\xC2\x8D b\xC2\x9D c\xC2\x80\xC2\x9F d\xC2\xA0", "a_ b_ c__ d\xC2\xA0"},
        // What Windows refuses in a name.
        {"<a>|\"b\"?*", "_a___b___"},
        {"", "_"},
        // Windows drops dots and blanks at the end; "." and ".." are
        // folders.
        {".", "_"},
        {"..", "__"},
        {"...", "___"},
        {"name.", "name_"},
        {"name . ", "name___"},
        {".hidden", ".hidden"},
        {"a.b c", "a.b c"},
        // Device names, with any extension and in any case.
        {"CON", "_CON"},
        {"con.txt", "_con.txt"},
        {"Nul.tar.gz", "_Nul.tar.gz"},
        {"AUX .bin", "_AUX .bin"},
        {"prn", "_prn"},
        {"COM1", "_COM1"},
        {"lpt9.tga", "_lpt9.tga"},
        {"COM\xC2\xB9", "_COM\xC2\xB9"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        {"LPT", "LPT"},
        {"xCON", "xCON"},
        // Extraction's temporary files: no name may look like one.
        {".brindle-aaaaaaaa.tmp", "_.brindle-aaaaaaaa.tmp"},
        {".BRINDLE-x.TMP", "_.BRINDLE-x.TMP"},
        {".brindle-", "_.brindle-"},
        {"x.brindle-aaaaaaaa.tmp", "x.brindle-aaaaaaaa.tmp"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(SafeComponent(name), safe) << name;
}

TEST(UniqueNames, NumbersRepeatsBeforeTheKeptTail) {
    UniqueNames names;
    EXPECT_EQ(names.Claim("logo.tga", 4), "logo.tga");
    EXPECT_EQ(names.Claim("logo.tga", 4), "logo (2).tga");
    EXPECT_EQ(names.Claim("logo.tga", 4), "logo (3).tga");
    // A name that happens to equal a numbered one moves on as well.
    EXPECT_EQ(names.Claim("logo (2).tga", 4), "logo (2) (2).tga");
    EXPECT_EQ(names.Claim("XImage"), "XImage");
    EXPECT_EQ(names.Claim("XImage"), "XImage (2)");
    // Pictures and data share one folder: a picture named like a data file
    // does not overwrite it.
    EXPECT_EQ(names.Claim("x_(0).bin", 8), "x_(0).bin");
    EXPECT_EQ(names.Claim("x_(0).bin", 4), "x_(0) (2).bin");
}

TEST(UniqueNames, NamesThatDifferOnlyInCaseAreNumbered) {
    // Each pair is one file on Windows: the second is numbered.
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"glow.tga", "Glow.tga"},
        {"XImage", "XIMAGE"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},               // été, ÉTÉ
        {"\xC3\xBE\xC3\xBF", "\xC3\x9E\xC5\xB8"},                 // þÿ, ÞŸ
        {"\xC5\xA1\xC5\x93\xC5\xBE", "\xC5\xA0\xC5\x92\xC5\xBD"}, // šœž, ŠŒŽ
    };
    for (const auto& [first, second] : pairs) {
        UniqueNames names;
        EXPECT_EQ(names.Claim(first), first);
        EXPECT_EQ(names.Claim(second), second + " (2)") << first;
    }
    // Letters without a case pair stay apart: ÷ and ×, ß and SS.
    for (const auto& [first, second] :
         std::vector<std::pair<std::string, std::string>>{{"\xC3\xB7", "\xC3\x97"},
                                                          {"stra\xC3\x9F"
                                                           "e",
                                                           "STRASSE"}}) {
        UniqueNames names;
        EXPECT_EQ(names.Claim(first), first);
        EXPECT_EQ(names.Claim(second), second);
    }
    UniqueNames numbered;
    EXPECT_EQ(numbered.Claim("logo.tga", 4), "logo.tga");
    EXPECT_EQ(numbered.Claim("LOGO.TGA", 4), "LOGO (2).TGA");
    EXPECT_EQ(numbered.Claim("Logo.tga", 4), "Logo (3).tga");
}

TEST(UniqueNames, ManyEqualNamesStayDistinct) {
    UniqueNames names;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(seen.insert(names.Claim("a.tga", 4)).second);
    EXPECT_TRUE(seen.count("a (2000).tga"));
}

TEST(UniqueNames, CutsLongNamesBeforeTheTailAtACharacterStart) {
    UniqueNames names;
    // 200 two-byte characters: 400 bytes before the tail.
    std::string stem;
    for (int i = 0; i < 200; ++i)
        stem += "\xC3\xA9";
    std::string first = names.Claim(stem + "_(7).bin", 8);
    EXPECT_LE(first.size(), kMaxNameBytes);
    EXPECT_EQ(first.size(), kMaxNameBytes - 1); // 247 bytes would split a character
    EXPECT_EQ(first.substr(first.size() - 8), "_(7).bin");
    EXPECT_EQ(first.substr(0, 246), stem.substr(0, 246));

    // A cut that leaves a dot or a blank at the end of a name without a
    // tail ends it in "_" instead, as Windows would drop it.
    const std::string dotted = std::string(254, 'd') + ". tail";
    EXPECT_EQ(names.Claim(dotted), std::string(254, 'd') + "_");

    std::string second = names.Claim(stem + "_(7).bin", 8);
    EXPECT_NE(second, first);
    EXPECT_LE(second.size(), kMaxNameBytes);
    EXPECT_EQ(second.substr(second.size() - 12), " (2)_(7).bin");
    EXPECT_EQ((second.size() - 12) % 2, 0u) << "cut inside a character";
}

} // namespace
} // namespace brindle
