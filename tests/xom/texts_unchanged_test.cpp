// The texts the window shows are made when asked instead of held whole; what
// they read must be what the held strings read. The expected digests were
// taken from the build that held them, over the sample, prefixes of a
// container with an entry of every kind (line breaks inside its strings
// too), and hundreds of damaged ones.
//
// Two modes, chosen by the environment variable BRINDLE_TEXT_DIGESTS:
//   show     a digest that differs prints the texts it was taken over, one
//            piece a line, as this build shows them;
//   rewrite  writes tests/xom/text_digests.inc anew from what this build
//            shows (and checks nothing); for a change that means to alter
//            what the window shows: rebuild, run again, review the diff.
// For example:
//   BRINDLE_TEXT_DIGESTS=show build/tests/brindle_xom_tests --gtest_filter='TextsUnchanged.*'
#include "base/app_error.h"
#include "headless/headless_window.h"
#include "inspect/select_entry.h"
#include "testing/every_kind_container.h"
#include "testing/sample_container.h"
#include "testing/xom_builder.h"
#include "tests/fixture/damaged_bytes.h"
#include "window/form_create.h"
#include "xom/open_command.h"
#include "xom/read_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;

struct Case {
    std::string name;
    Bytes bytes;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"sample", fixture::SampleContainer()});
    const Bytes whole = fixture::EveryKindSpecimen();
    for (size_t length = 0; length <= whole.size(); length += 3)
        cases.push_back({"prefix " + std::to_string(length), fixture::Slice(whole, 0, length)});
    cases.push_back({"specimen", whole});
    std::mt19937 random(20261212);
    for (int round = 0; round < 400; ++round) {
        Bytes bytes = fixture::Damaged(round % 4 == 0 ? fixture::SampleContainer() : whole, random);
        cases.push_back({"damaged " + std::to_string(round), bytes});
    }
    return cases;
}

// FNV-1a over the pieces, each closed by a separator; the pieces are kept
// when asked, to be shown.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    std::vector<std::string>* kept = nullptr;

    void Add(std::string_view bytes) {
        for (char c : bytes) {
            value ^= static_cast<unsigned char>(c);
            value *= 1099511628211ull;
        }
        value ^= 0xFF;
        value *= 1099511628211ull;
        if (kept)
            kept->emplace_back(bytes);
    }
};

using Digests = std::array<uint64_t, 4>; // detail text, tree, grid, selections
constexpr const char* kParts[] = {"detail text", "tree labels", "grid rows", "selections"};

constexpr Digests kExpected[] = {
#include "tests/xom/text_digests.inc"
};

constexpr const char* kDigestsHeader =
    "// Digests of what an open and a selection of every node showed while the\n"
    "// window held its texts as whole strings: the text view after the open\n"
    "// (with the open's error), every tree label, every grid row, and the text\n"
    "// view after selecting each node. One line a case of TextsUnchanged,\n"
    "// in order.\n";

struct Shown {
    Digests digests{};
    std::array<std::vector<std::string>, 4> pieces; // when kept
};

Shown Show(const Bytes& bytes, bool keepPieces) {
    RunState state;
    HeadlessWindow window;
    FormCreate(state, window);
    std::string error;
    try {
        LoadContainer(state, window, "case.xom", FileBufferOf(bytes));
    } catch (const AppError& e) {
        error = e.what();
    }
    Shown shown;
    Digest detail, tree, grid, selections;
    Digest* parts[] = {&detail, &tree, &grid, &selections};
    for (size_t part = 0; part < shown.pieces.size() && keepPieces; ++part)
        parts[part]->kept = &shown.pieces[part];
    detail.Add(FullText(window.Text()));
    detail.Add(error);
    const TreeStore& store = window.Tree();
    for (int64_t k = 0; k < store.NodeCount(); ++k)
        tree.Add(store.Text(*store.NodeAt(k)));
    for (int32_t row = 0; row < window.GridRowCount(); ++row) {
        grid.Add(window.GridKey(row));
        grid.Add(window.GridValue(row));
    }
    window.SetPreviewChecked(false);
    for (int64_t k = 0; k < store.NodeCount(); ++k) {
        window.SelectNode(store.NodeAt(k));
        TreeView1Change(state, window);
        selections.Add(FullText(window.Text()));
    }
    shown.digests = {detail.value, tree.value, grid.value, selections.value};
    return shown;
}

std::string Mode() {
    const char* mode = std::getenv("BRINDLE_TEXT_DIGESTS");
    return mode ? mode : "";
}

// The pieces a digest was taken over, one a line, each in quotes.
std::string Listing(const std::vector<std::string>& pieces) {
    if (pieces.empty())
        return "\nthis build shows no pieces";
    std::string text = "\nthe pieces this build shows:\n";
    for (const std::string& piece : pieces)
        text += ::testing::PrintToString(piece) + "\n";
    return text;
}

std::string DigestsLine(const Digests& digests, const std::string& name) {
    std::string line = "{";
    for (size_t part = 0; part < digests.size(); ++part) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%016" PRIx64 "ull", digests[part]);
        line += (part > 0 ? ", " : "") + std::string(hex);
    }
    return line + "}, // " + name + "\n";
}

TEST(TextsUnchanged, ReadAsTheHeldStringsDid) {
    const std::vector<Case> cases = Cases();
    const std::string mode = Mode();
    if (mode == "rewrite") {
        const std::string path = BRINDLE_SOURCE_DIR "/tests/xom/text_digests.inc";
        std::string text = kDigestsHeader;
        for (const Case& c : cases)
            text += DigestsLine(Show(c.bytes, false).digests, c.name);
        std::ofstream(path, std::ios::binary) << text;
        GTEST_SKIP() << "wrote " << path << ": rebuild, review the diff, run again";
    }
    ASSERT_TRUE(mode.empty() || mode == "show") << "BRINDLE_TEXT_DIGESTS: show or rewrite";
    ASSERT_EQ(cases.size(), std::size(kExpected));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Shown shown = Show(cases[i].bytes, mode == "show");
        for (size_t part = 0; part < shown.digests.size(); ++part)
            EXPECT_EQ(shown.digests[part], kExpected[i][part])
                << cases[i].name << ": " << kParts[part]
                << (mode == "show" ? Listing(shown.pieces[part])
                                   : std::string("\n(BRINDLE_TEXT_DIGESTS=show prints the "
                                                 "texts)"));
    }
}

} // namespace
} // namespace brindle
