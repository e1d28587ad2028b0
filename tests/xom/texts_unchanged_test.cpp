// The texts the window shows are made when asked instead of held whole; what
// they read must be what the held strings read. The expected digests were
// taken from the build that held them, over the sample, prefixes of a
// container with an entry of every kind (line breaks inside its strings
// too), and hundreds of damaged ones.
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
#include <random>
#include <string>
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

// FNV-1a over the pieces, each closed by a separator.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(std::string_view bytes) {
        for (char c : bytes) {
            value ^= static_cast<unsigned char>(c);
            value *= 1099511628211ull;
        }
        value ^= 0xFF;
        value *= 1099511628211ull;
    }
};

using Digests = std::array<uint64_t, 4>; // detail text, tree, grid, selections

constexpr Digests kExpected[] = {
#include "tests/xom/text_digests.inc"
};

Digests Shown(const Bytes& bytes) {
    RunState state;
    HeadlessWindow window;
    FormCreate(state, window);
    std::string error;
    try {
        LoadContainer(state, window, "case.xom", FileBufferOf(bytes));
    } catch (const AppError& e) {
        error = e.what();
    }
    Digest detail, tree, grid, selections;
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
    return {detail.value, tree.value, grid.value, selections.value};
}

TEST(TextsUnchanged, ReadAsTheHeldStringsDid) {
    const std::vector<Case> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(kExpected));
    const char* parts[] = {"detail text", "tree labels", "grid rows", "selections"};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Digests shown = Shown(cases[i].bytes);
        for (size_t part = 0; part < shown.size(); ++part)
            EXPECT_EQ(shown[part], kExpected[i][part]) << cases[i].name << ": " << parts[part];
    }
}

} // namespace
} // namespace brindle
