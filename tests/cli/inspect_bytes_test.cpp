// brindle-cli inspect: what an entry's bytes read as from one byte on, over
// values packed into entries here byte by byte.

#include "cli/commands.h"
#include "tests/cli/run_cli.h"

#include "testing/xom_builder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle::cli {
namespace {

using fixture::Bytes;
using fixture::XomBuilder;
using nlohmann::json;

// A value of every width whose top bytes are set, so each signed reading is
// negative: int8 0x81, int16 0x8281, int32 0x84038281, int64 0x8807...81.
const Bytes kProbe = {0x81, 0x82, 0x03, 0x84, 0x05, 0x06, 0x07, 0x88};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Eight bytes each, read from their first byte: float32 takes the first
// four, float64 all eight.
const Bytes kFloats = Join({
    {0xFE, 0x4F, 0xDE, 0x42, 0x00, 0x00, 0x00, 0x00}, // 111.156235, 9 digits
    {0x34, 0x33, 0x33, 0x33, 0x33, 0x33, 0xD3, 0x3F}, // 0.30000000000000004, 17
    {0x00, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x00, 0x00}, // float32 inf
    {0x00, 0x00, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x00}, // float32 -inf
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F}, // float64 inf
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF}, // float64 -inf
    {0x01, 0x00, 0xC0, 0xFF, 0x01, 0x00, 0xF8, 0xFF}, // negative quiet NaNs
    {0x01, 0x00, 0x80, 0x7F, 0x01, 0x00, 0xF0, 0x7F}, // signalling NaNs
    {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80}, // -0
});

// 05: string 5; C8 01: 200; 00 and 80 00: 0 (no string); 7F: 127;
// D2 01: 210, past the table; C8 last: wide, its second byte missing.
const Bytes kIndexes = {0x05, 0xC8, 0x01, 0x00, 0x80, 0x00, 0x7F, 0xD2, 0x01, 0xC8};

Bytes TextBytes() {
    Bytes text = {'a', 'b', 0x07, 'c', 0xE9};
    text.insert(text.end(), 70, 'x');
    text.push_back(0);
    for (char c : std::string("after"))
        text.push_back(static_cast<uint8_t>(c));
    return text;
}

// Node 0 "XData(8)": 1 the probe at the start of 24 bytes, 2 in the middle,
// 3 at the end; 4 no data; 5 the floats; 6 the indexes; 7 text; 8 one byte.
// The string table lists strings 1 to 200.
class InspectBytes : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> strings(201);
        for (size_t j = 1; j < strings.size(); ++j)
            strings[j] = fixture::Numbered("s", j);
        strings[5] = "five";
        strings[7] = "se\tven";
        strings[200] = "two hundred";
        const Bytes zeros(8, 0);
        xom_.Strings(strings)
            .Type("XData", 8)
            .Entry(Join({kProbe, zeros, zeros}))
            .Entry(Join({zeros, kProbe, zeros}))
            .Entry(Join({zeros, zeros, kProbe}))
            .Entry({})
            .Entry(kFloats)
            .Entry(kIndexes)
            .Entry(TextBytes())
            .Entry({0x2A});
        file_ = (dir_ / "values.xom").string();
        fixture::WriteFile(file_, xom_.Build());
    }

    // Where data byte `offset` of node `node` lies in the file.
    std::string Position(size_t node, size_t offset) const {
        return std::to_string(xom_.EntryTag(node - 1) + 4 + offset);
    }

    fixture::TempDir dir_;
    XomBuilder xom_;
    std::string file_;
};

struct ValuesCase {
    const char* name;
    size_t node;
    size_t offset;
    std::vector<std::string> values; // int8 to rgba, a line each
};

// What the probe reads as wherever it lies, with the eight bytes it needs
// to its end: the same at the start, in the middle and at the end.
const std::vector<std::string> kProbeValues = {
    "int8\t-127",
    "uint8\t129",
    "int16\t-32127",
    "uint16\t33409",
    "int32\t-2080144767",
    "uint32\t2214822529",
    "int64\t-8644934338954952063",
    "uint64\t9801809734754599553",
    "float32\t-1.54589e-36",
    "float64\t-5.4476055272336336e-270",
    "index\t16641 wide 8281",
    "string\t-",
    "text\t\\x81\u201A\\x03\u201E\\x05\\x06\\x07\u02C6",
    "rgba\t81820384",
};

class InspectValues : public InspectBytes, public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(InspectValues, PrintsEveryFormALineInOrder) {
    const ValuesCase& c = GetParam();
    const std::string offset = std::to_string(c.offset);
    CliResult r = RunCli({"inspect", file_, std::to_string(c.node), offset});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected = "offset\t" + offset + "\nposition\t" + Position(c.node, c.offset) + "\n";
    for (const std::string& line : c.values)
        expected += line + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InspectValues,
    ::testing::Values(
        ValuesCase{"ProbeAtTheStart", 1, 0, kProbeValues},
        ValuesCase{"ProbeInTheMiddle", 2, 8, kProbeValues},
        ValuesCase{"ProbeInTheLastEightBytes", 3, 16, kProbeValues},
        ValuesCase{"LastFourBytes",
                   3,
                   20,
                   {"int8\t5", "uint8\t5", "int16\t1541", "uint16\t1541", "int32\t-2012805627",
                    "uint32\t2282161669", "int64\t-", "uint64\t-", "float32\t-4.063216e-34",
                    "float64\t-", "index\t5 narrow 05", "string\tfive",
                    "text\t\\x05\\x06\\x07\u02C6", "rgba\t05060788"}},
        ValuesCase{"LastTwoBytes",
                   3,
                   22,
                   {"int8\t7", "uint8\t7", "int16\t-30713", "uint16\t34823", "int32\t-",
                    "uint32\t-", "int64\t-", "uint64\t-", "float32\t-", "float64\t-",
                    "index\t7 narrow 07", "string\tse\\x09ven", "text\t\\x07\u02C6", "rgba\t-"}},
        ValuesCase{"LastByte",
                   3,
                   23,
                   {"int8\t-120", "uint8\t136", "int16\t-", "uint16\t-", "int32\t-", "uint32\t-",
                    "int64\t-", "uint64\t-", "float32\t-", "float64\t-", "index\t-", "string\t-",
                    "text\t\u02C6", "rgba\t-"}},
        ValuesCase{"OneByteEntry",
                   8,
                   0,
                   {"int8\t42", "uint8\t42", "int16\t-", "uint16\t-", "int32\t-", "uint32\t-",
                    "int64\t-", "uint64\t-", "float32\t-", "float64\t-", "index\t42 narrow 2A",
                    "string\ts42", "text\t*", "rgba\t-"}}),
    [](const auto& test) { return std::string(test.param.name); });

// One line of the plain output.
std::string LineOf(const std::string& out, const std::string& name) {
    const size_t start = out.find("\n" + name + "\t");
    if (start == std::string::npos)
        return "(no " + name + ")";
    const size_t end = out.find('\n', start + 1);
    return out.substr(start + 1, end - start - 1);
}

// Some lines of the output at a byte: floats, indexes, texts.
struct LinesCase {
    const char* name;
    size_t node;
    size_t offset;
    std::vector<std::string> lines;
};

class InspectLines : public InspectBytes, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(InspectLines, ArePrinted) {
    const LinesCase& c = GetParam();
    CliResult r = RunCli({"inspect", file_, std::to_string(c.node), std::to_string(c.offset)});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& line : c.lines)
        EXPECT_EQ(LineOf(r.out, line.substr(0, line.find('\t'))), line);
}

INSTANTIATE_TEST_SUITE_P(
    Values, InspectLines,
    ::testing::Values(
        // Floats are the shortest text that reads back as the same value.
        LinesCase{"NineDigits", 5, 0, {"float32\t111.156235", "float64\t5.542753145e-315"}},
        LinesCase{
            "SeventeenDigits", 5, 8, {"float32\t4.1723254e-08", "float64\t0.30000000000000004"}},
        LinesCase{"Float32Infinity", 5, 16, {"float32\tinf", "float64\t1.0568533725e-314"}},
        LinesCase{"Float32NegativeInfinity", 5, 24, {"float32\t-inf", "float64\t2.117851268e-314"}},
        LinesCase{"Float64Infinity", 5, 32, {"float32\t0", "float64\tinf"}},
        LinesCase{"Float64NegativeInfinity", 5, 40, {"float32\t0", "float64\t-inf"}},
        LinesCase{"QuietNaNs", 5, 48, {"float32\tnan", "float64\tnan"}},
        LinesCase{"SignallingNaNs", 5, 56, {"float32\tnan", "float64\tnan"}},
        LinesCase{"NegativeZero", 5, 64, {"float32\t-0", "float64\t-1.0609978955e-314"}},
        // Indexes read as the open reads them, and name their string.
        LinesCase{"Narrow", 6, 0, {"index\t5 narrow 05", "string\tfive"}},
        LinesCase{"Wide", 6, 1, {"index\t200 wide 1C8", "string\ttwo hundred"}},
        LinesCase{"Zero", 6, 3, {"index\t0 narrow 00", "string\t-"}},
        LinesCase{"WideZero", 6, 4, {"index\t0 wide 00", "string\t-"}},
        LinesCase{"LargestNarrow", 6, 6, {"index\t127 narrow 7F", "string\ts127"}},
        LinesCase{"PastTheTable", 6, 7, {"index\t210 wide 1D2", "string\t-"}},
        LinesCase{"WideWithoutItsSecondByte", 6, 9, {"index\t-", "string\t-"}},
        // Text runs to the first zero byte, or 64 bytes.
        LinesCase{"SixtyFourBytes", 7, 0, {"text\tab\\x07c\u00E9" + std::string(59, 'x')}},
        LinesCase{"ToTheZeroByte", 7, 70, {"text\txxxxx"}},
        LinesCase{"AtTheZeroByte", 7, 75, {"text\t"}},
        LinesCase{"ToTheEndOfTheEntry", 7, 76, {"text\tafter"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InspectBytes, OffsetMayBeHexadecimal) {
    CliResult decimal = RunCli({"inspect", file_, "3", "22"});
    for (const char* hex : {"0x16", "0X16"}) {
        CliResult r = RunCli({"inspect", file_, "3", hex});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, decimal.out) << hex;
    }
}

TEST_F(InspectBytes, JsonHoldsTheSameValuesTyped) {
    CliResult r = RunCli({"inspect", file_, "1", "0", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.back(), '\n');
    const json doc = json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& item : doc.items())
        keys.push_back(item.key());
    // nlohmann sorts the keys; the document keeps the plain output's order.
    EXPECT_LT(r.out.find("\"offset\""), r.out.find("\"position\""));
    EXPECT_LT(r.out.find("\"text\""), r.out.find("\"rgba\""));
    EXPECT_EQ(keys.size(), 17u);
    EXPECT_EQ(doc["offset"], 0);
    EXPECT_EQ(doc["position"], std::stoll(Position(1, 0)));
    EXPECT_EQ(doc["int8"], -127);
    EXPECT_EQ(doc["uint32"], 2214822529u);
    EXPECT_EQ(doc["int64"], -8644934338954952063);
    EXPECT_TRUE(doc["uint64"].is_number_unsigned());
    EXPECT_EQ(doc["uint64"].get<uint64_t>(), 9801809734754599553u);
    EXPECT_TRUE(doc["float32"].is_number_float());
    EXPECT_EQ(static_cast<float>(doc["float32"].get<double>()), -1.54589e-36f);
    EXPECT_EQ(doc["float64"].get<double>(), -5.4476055272336336e-270);
    EXPECT_EQ(doc["index"], json({{"value", 16641}, {"wide", true}, {"key", "8281"}}));
    EXPECT_TRUE(doc["string"].is_null());
    // Text is the container's, unescaped: JSON has its own escapes.
    EXPECT_EQ(doc["text"], "\u0081\u201A\u0003\u201E\u0005\u0006\u0007\u02C6");
    EXPECT_EQ(doc["rgba"], "81820384");
    EXPECT_TRUE(doc["error"].is_null());
}

TEST_F(InspectBytes, JsonGivesFloatsWithoutDigitsAsStringsAndMissingValuesAsNull) {
    const json nan = json::parse(RunCli({"inspect", file_, "5", "48", "--json"}).out);
    EXPECT_EQ(nan["float32"], "nan");
    EXPECT_EQ(nan["float64"], "nan");
    const json infinities = json::parse(RunCli({"inspect", file_, "5", "24", "--json"}).out);
    EXPECT_EQ(infinities["float32"], "-inf");
    EXPECT_EQ(json::parse(RunCli({"inspect", file_, "5", "32", "--json"}).out)["float64"], "inf");

    const json last = json::parse(RunCli({"inspect", file_, "6", "9", "--json"}).out);
    for (const char* name : {"int16", "uint16", "int32", "uint32", "int64", "uint64", "float32",
                             "float64", "index", "string", "rgba"})
        EXPECT_TRUE(last[name].is_null()) << name;
    EXPECT_EQ(last["uint8"], 200);
    EXPECT_EQ(last["text"], "\u00C8");
}

TEST_F(InspectBytes, OffsetPastTheDataOrANodeWithoutDataExitsWithTwo) {
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    for (const Case& c : std::vector<Case>{
             {{"1", "24"}, "inspect: offset 24 is past the end of node 1's 24 data bytes\n"},
             {{"1", "0x18"}, "inspect: offset 0x18 is past the end of node 1's 24 data bytes\n"},
             {{"1", "18446744073709551615"},
              "inspect: offset 18446744073709551615 is past the end of node 1's 24 data bytes\n"},
             {{"0", "0"}, "inspect: node 0 has no data\n"},
             {{"4", "0"}, "inspect: node 4 has no data\n"},
             {{"9", "0"}, "inspect: the tree has no node 9\n"},
             {{"1", "x"},
              "inspect: OFFSET must be a byte offset in decimal, or in hexadecimal after 0x, "
              "not \"x\"\n"},
             {{"1", "0x"},
              "inspect: OFFSET must be a byte offset in decimal, or in hexadecimal after 0x, "
              "not \"0x\"\n"},
             {{"1", "1.5"},
              "inspect: OFFSET must be a byte offset in decimal, or in hexadecimal after 0x, "
              "not \"1.5\"\n"},
             {{"1", "18446744073709551616"},
              "inspect: OFFSET must be a byte offset in decimal, or in hexadecimal after 0x, "
              "not \"18446744073709551616\"\n"},
             // The terminal sees the escape as text, not as a command.
             {{"1", "1\x1B]0;x\a"},
              "inspect: OFFSET must be a byte offset in decimal, or in hexadecimal after 0x, "
              "not \"1\\x1B]0;x\\x07\"\n"},
         }) {
        std::vector<std::string> words = {"inspect", file_};
        words.insert(words.end(), c.words.begin(), c.words.end());
        CliResult r = RunCli(words);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(InspectBytes, OpenErrorFollowsTheValuesWithStatusOne) {
    // A vector entry naming a string past the table ends the open after the
    // first entry's node was added.
    XomBuilder xom;
    xom.Strings({"", "a"})
        .Type("XData", 1)
        .Type("XVectorResourceDetails", 1)
        .Entry({0, 0, 0, 1, 0x2A})
        .Entry(fixture::VectorEntry(1, 2, 3, 50));
    const std::string path = (dir_ / "damaged.xom").string();
    fixture::WriteFile(path, xom.Build());

    CliResult plain = RunCli({"inspect", path, "1", "4"});
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(LineOf(plain.out, "uint8"), "uint8\t42");
    EXPECT_EQ(plain.err, "List index out of bounds (49)\n");
    CliResult document = RunCli({"inspect", path, "1", "4", "--json"});
    EXPECT_EQ(document.status, 1);
    EXPECT_EQ(json::parse(document.out)["error"], "List index out of bounds (49)");

    const std::string missing = (dir_ / "missing.xom").string();
    CliResult unread = RunCli({"inspect", missing, "1", "0"});
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.out, "");
    EXPECT_NE(unread.err.find("Cannot open file"), std::string::npos) << unread.err;
}

} // namespace
} // namespace brindle::cli
