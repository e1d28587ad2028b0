// Damaged and truncated containers must open without a read outside the file
// buffer (the sanitizer build checks that), without an error other than the
// ones the message box shows, and with every slot inside the file.
#include "xom/open_command.h"
#include "xom/read_file.h"

#include "base/app_error.h"
#include "headless/headless_window.h"
#include "inspect/select_entry.h"
#include "testing/every_kind_container.h"
#include "testing/sample_container.h"
#include "testing/xom_builder.h"
#include "tests/fixture/damaged_bytes.h"
#include "window/form_create.h"

#include <gtest/gtest.h>

#include <random>

namespace brindle {
namespace {

using fixture::Bytes;

// Opens bytes as a file would be, selects every node with the preview on
// and off, and checks what the walk left behind.
void OpenAndBrowse(const Bytes& bytes) {
    RunState state;
    HeadlessWindow window;
    FormCreate(state, window);
    try {
        LoadContainer(state, window, "damaged.xom", FileBufferOf(bytes));
    } catch (const AppError&) {
        // A refusal the user is told about is fine; anything else fails.
    }
    ASSERT_EQ(state.FileSize, static_cast<int32_t>(bytes.size()));
    for (size_t k = 0; k < state.EntryIndex.size(); ++k) {
        const EntrySlot& slot = state.EntryIndex[k];
        if (slot.Empty())
            continue;
        ASSERT_GE(slot.size, 4) << k;
        // An entry whose tag lies past the file's end has no data at all.
        if (slot.DataLength() > 0) {
            ASSERT_LE(slot.dataPosition + slot.DataLength(), int64_t{state.FileSize}) << k;
        }
    }
    const int64_t nodes = window.Tree().NodeCount();
    for (bool preview : {true, false}) {
        window.SetPreviewChecked(preview);
        for (int64_t node = 0; node < nodes; ++node) {
            window.SelectNode(window.Tree().NodeAt(node));
            try {
                TreeView1Change(state, window);
            } catch (const AppError&) {
            }
        }
    }
}

TEST(DamagedContainer, EveryPrefixOpens) {
    const Bytes whole = fixture::EveryKindSpecimen();
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        OpenAndBrowse(fixture::Slice(whole, 0, length));
        if (HasFatalFailure())
            return;
    }
}

TEST(DamagedContainer, RandomByteChangesOpen) {
    struct Source {
        const char* name;
        Bytes bytes;
        int rounds;
    };
    std::mt19937 random(20261211);
    for (const Source& source : {Source{"specimen", fixture::EveryKindSpecimen(), 3000},
                                 Source{"sample", fixture::SampleContainer(), 150}}) {
        for (int round = 0; round < source.rounds; ++round) {
            const Bytes bytes = fixture::Damaged(source.bytes, random);
            SCOPED_TRACE(std::string(source.name) + " round " + std::to_string(round));
            OpenAndBrowse(bytes);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(DamagedContainer, HeaderDeclaringHugeTablesOpensQuickly) {
    Bytes bytes(64, 0);
    bytes[24] = 0xFF;
    bytes[25] = 0xFF; // 65535 type records, none of them present
    OpenAndBrowse(bytes);
}

} // namespace
} // namespace brindle
