/*
 * Cases that every WindowOps implementation must pass. Each case gets a fresh window from the
 * factory parameter, because the WindowContract fixture calls make in SetUp. Trees are built
 * through fixture::TextTree. As the clearing case shows, making a new TextTree empties the
 * window's tree and its selection, so only the latest TextTree's nodes exist. The under_ hooks act
 * for a user: select stands for a tree click, and answerNextDialog scripts the outcome of the next
 * file dialog. The remaining cases check the grid, text view, switches, picture, status bar and
 * dialogs by setting a value and reading it back.
 */
#include "tests/contract/window_contract.h"

#include "base/app_error.h"
#include "tests/fixture/text_tree.h"
#include "window/node_place.h"

#include <string>
#include <utility>
#include <vector>

namespace brindle::contract {
namespace {

using ::testing::ElementsAre;

// The starting grid already holds the title row plus one blank row, so it has two rows, not one.
// The picture is 0 by 0 and saving stays disabled until something is shown.
TEST_P(WindowContract, StartsLikeAWindowWithNoFileOpen) {
    EXPECT_EQ(window_->Caption(), "Brindle for Worms3D v1.5 by Tolvanek");
    EXPECT_FALSE(window_->TreeSelected());
    EXPECT_EQ(window_->GridRowCount(), 2);
    EXPECT_EQ(window_->GridKey(0), "Key");
    EXPECT_EQ(window_->GridValue(0), "Value");
    EXPECT_EQ(window_->GridKey(1), "");
    EXPECT_EQ(window_->GridValue(1), "");
    EXPECT_EQ(FullText(window_->Text()), "");
    EXPECT_TRUE(window_->TextVisible());
    EXPECT_TRUE(window_->PreviewChecked());
    EXPECT_FALSE(window_->SaveImageEnabled());
    EXPECT_EQ(window_->PictureWidth(), 0);
    EXPECT_EQ(window_->PictureHeight(), 0);
    // The scroll box size is compared exactly, so every implementation must start at these same
    // pixel dimensions.
    EXPECT_EQ(window_->ScrollBoxSize(), (Size{201, 177}));
}

// The absolute index counts nodes in pre-order across the whole tree: A is 0, a0 and a1 are 1 and
// 2, then B is 3, C is 4 and c0 is 5. The sibling index restarts under each parent, so both B and
// a1 have sibling index 1.
TEST_P(WindowContract, TreeNumbersNodesInDisplayOrder) {
    fixture::TextTree tree(*window_);
    // The "(n)" in a label is only text here; a node's child count comes from the AddChild calls
    // alone.
    NodeRef a = tree.AddTop("A(2)");
    NodeRef b = tree.AddTop("B(0)");
    NodeRef c = tree.AddTop("C(1)");
    NodeRef a0 = tree.AddChild(a, "a0");
    NodeRef a1 = tree.AddChild(a, "a1");
    NodeRef c0 = tree.AddChild(c, "c0");

    struct Expected {
        NodeRef node;
        const char* text;
        int64_t absolute;
        int level;
        int32_t sibling;
    };
    for (const Expected& e : std::vector<Expected>{
             {a, "A(2)", 0, 0, 0},
             {a0, "a0", 1, 1, 0},
             {a1, "a1", 2, 1, 1},
             {b, "B(0)", 3, 0, 1},
             {c, "C(1)", 4, 0, 2},
             {c0, "c0", 5, 1, 0},
         }) {
        // Each failure is tagged with the node's text, so the row of the table that broke can be
        // seen.
        SCOPED_TRACE(e.text);
        EXPECT_EQ(window_->NodeText(e.node), e.text);
        EXPECT_EQ(window_->NodeAbsoluteIndex(e.node), e.absolute);
        EXPECT_EQ(window_->NodeLevel(e.node), e.level);
        EXPECT_EQ(window_->NodeSiblingIndex(e.node), e.sibling);
    }
    EXPECT_EQ(window_->TreeTopCount(), 3);
    // NodeRef::top is the index among top nodes, and it is the argument TreeChildCount takes.
    EXPECT_EQ(window_->TreeChildCount(a.top), 2);
    EXPECT_EQ(window_->TreeChildCount(b.top), 0);
    EXPECT_EQ(window_->TreeChildCount(c.top), 1);
    // Only tops 0 to 2 exist, so index 3 must give 0 rather than fail.
    EXPECT_EQ(window_->TreeChildCount(3), 0) << "no such type node";
}

TEST_P(WindowContract, ClearingTheTreeDropsNodesAndSelection) {
    fixture::TextTree first(*window_);
    NodeRef a = first.AddTop("A(1)");
    NodeRef a0 = first.AddChild(a, "a0");
    // select only changes the selection and runs no handler, so this checks the window's own
    // selection state.
    under_.select(a0);
    ASSERT_EQ(window_->TreeSelected(), a0);

    // Clearing the tree must also drop the selection. The numbering then starts from 0 again, as
    // the new node's absolute index shows.
    fixture::TextTree second(*window_);
    EXPECT_FALSE(window_->TreeSelected());
    EXPECT_EQ(window_->TreeTopCount(), 0);
    NodeRef again = second.AddTop("Z(0)");
    EXPECT_EQ(window_->NodeAbsoluteIndex(again), 0);
    EXPECT_EQ(window_->NodeText(again), "Z(0)");
}

TEST_P(WindowContract, TreeAsksItsLabelsForTheTextOfTheKey) {
    // Labels made from the key and the node's place, as a container's are.
    struct Made final : TreeLabels {
        // A top node carries -1 as its child index, so the top node's label comes out as
        // "0/-1:70000".
        std::string Label(NodeRef node, uint32_t key) const override {
            return std::to_string(node.top) + "/" + std::to_string(node.child) + ":" +
                   std::to_string(key);
        }
    };
    // TreeClear takes the label source that names every node added after it; the nodes themselves
    // keep only the key.
    window_->TreeClear(std::make_shared<Made>());
    NodeRef a = window_->TreeAddTop(70000);
    // 4000000000 does not fit in int32 but does fit in uint32. The label must show it unsigned,
    // not as a negative number.
    NodeRef a0 = window_->TreeAddChild(a, 4000000000u);
    EXPECT_EQ(window_->NodeText(a), "0/-1:70000");
    EXPECT_EQ(window_->NodeText(a0), "0/0:4000000000");
}

TEST_P(WindowContract, TreeKeepsBytesOfLabelsUnchanged) {
    // The length 13 is given so the string takes exactly these bytes. Several of them are above
    // 0x7F, and NodeText must return them byte for byte, with nothing re-encoded.
    const std::string label("0x1 (caf\xE9 \x80\x81\x9D)", 13);
    fixture::TextTree tree(*window_);
    NodeRef a = tree.AddTop("T(1)");
    NodeRef a0 = tree.AddChild(a, label);
    EXPECT_EQ(window_->NodeText(a0), label);
}

// A node's place, and the node at that place in a tree built anew: "A(2)",
// its entries, "B(1)", its entry, "A(2)" again, its entries.
TEST_P(WindowContract, NodeIsFoundAgainByItsTypesLabelAndPlace) {
    // Each call replaces the whole tree. Each type is followed by entries labelled "entry 0"
    // onward, up to its count.
    auto build = [&](std::vector<std::pair<std::string, int>> types) {
        fixture::TextTree tree(*window_);
        for (const auto& [label, entries] : types) {
            NodeRef type = tree.AddTop(label);
            for (int e = 0; e < entries; ++e)
                tree.AddChild(type, "entry " + std::to_string(e));
        }
    };
    build({{"A(2)", 2}, {"B(1)", 1}, {"A(2)", 2}});
    // The second "A(2)" is top index 2. Its place records the label, which occurrence of that
    // label it is among the tops (1), and child -1 for the type node itself.
    const NodePlace secondA = PlaceOfNode(*window_, NodeRef{2, -1});
    EXPECT_EQ(secondA, (NodePlace{"A(2)", 1, -1}));
    const NodePlace entryOfSecondA = PlaceOfNode(*window_, NodeRef{2, 1});
    EXPECT_EQ(entryOfSecondA, (NodePlace{"A(2)", 1, 1}));
    // "B(1)" is the first top with that label, so its occurrence is 0.
    const NodePlace entryOfB = PlaceOfNode(*window_, NodeRef{1, 0});
    EXPECT_EQ(entryOfB, (NodePlace{"B(1)", 0, 0}));

    // A type added in front, another with fewer entries, one relabelled.
    build({{"New(0)", 0}, {"A(2)", 1}, {"A(2)", 3}, {"B(2)", 2}});
    // In the new tree the second "A(2)" is again at top index 2, now after "New(0)" and the first
    // "A(2)". It has three entries, so entry 1 still exists.
    EXPECT_EQ(FindNodePlace(*window_, secondA), (NodeRef{2, -1}));
    EXPECT_EQ(FindNodePlace(*window_, entryOfSecondA), (NodeRef{2, 1}));
    // The first "A(2)" now has only one entry, so an entry at index 1 under occurrence 0 is not
    // found.
    EXPECT_EQ(FindNodePlace(*window_, NodePlace{"A(2)", 0, 1}), std::nullopt);
    // Only two tops carry "A(2)", so occurrence 2 has no match.
    EXPECT_EQ(FindNodePlace(*window_, NodePlace{"A(2)", 2, -1}), std::nullopt);
    // The label must match exactly: once "B(1)" becomes "B(2)", no place under "B(1)" is found.
    EXPECT_EQ(FindNodePlace(*window_, entryOfB), std::nullopt);
}

// The given rows follow the title row, so two rows give a count of 3, and the second row given is
// row 2.
TEST_P(WindowContract, GridListsRowsUnderTheTitleRow) {
    window_->GridShow(
        std::make_shared<StoredGridRows>(StoredGridRows{{"01", "alpha"}, {"02", "beta"}}));
    EXPECT_EQ(window_->GridRowCount(), 3);
    EXPECT_EQ(window_->GridKey(0), "Key");
    EXPECT_EQ(window_->GridValue(0), "Value");
    EXPECT_EQ(window_->GridKey(2), "02");
    EXPECT_EQ(window_->GridValue(2), "beta");

    // GridClear goes back to the starting pair of a title row and one blank row.
    window_->GridClear();
    EXPECT_EQ(window_->GridRowCount(), 2);
    EXPECT_EQ(window_->GridValue(1), "");
}

// With one row shown, rows 0 and 1 exist. Past that, the AppError message quotes the row less one,
// so row 2 reports "(1)" and row 500 reports "(499)".
TEST_P(WindowContract, GridRowsPastTheEndFailWithTheListMessage) {
    window_->GridShow(std::make_shared<StoredGridRows>(StoredGridRows{{"01", "alpha"}}));
    for (int32_t row : {2, 3, 500}) {
        try {
            (void)window_->GridValue(row);
            ADD_FAILURE() << "row " << row << " did not fail";
        } catch (const AppError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "List index out of bounds (" + std::to_string(row - 1) + ")");
        }
        // GridKey must fail for the same rows; only GridValue's message is checked.
        EXPECT_THROW((void)window_->GridKey(row), AppError);
    }
}

// The empty starting grid is the exception: it reads "" for any row, even far past the end, with
// no error.
TEST_P(WindowContract, EmptyGridReadsEveryRowAsEmpty) {
    for (int32_t row : {1, 2, 7, 32767}) {
        EXPECT_EQ(window_->GridValue(row), "") << row;
        EXPECT_EQ(window_->GridKey(row), "") << row;
    }
}

TEST_P(WindowContract, TextViewKeepsTextVisibilityAndFormat) {
    // The CRLF ending must come back unchanged.
    window_->TextSet("01  02\r\n");
    EXPECT_EQ(FullText(window_->Text()), "01  02\r\n");
    window_->TextSetVisible(false);
    EXPECT_FALSE(window_->TextVisible());
    window_->TextSetVisible(true);
    EXPECT_TRUE(window_->TextVisible());

    CharFormat bold;
    bold.bold = true;
    window_->TextSetDefaultFormat(bold);
    // The whole CharFormat is compared, so every field the window keeps must round-trip, not only
    // bold.
    EXPECT_EQ(window_->TextDefaultFormat(), bold);
}

TEST_P(WindowContract, SwitchesAndButtonsHoldTheirState) {
    window_->SetPreviewChecked(false);
    EXPECT_FALSE(window_->PreviewChecked());
    window_->SaveImageSetEnabled(true);
    EXPECT_TRUE(window_->SaveImageEnabled());
    window_->SaveImageSetEnabled(false);
    EXPECT_FALSE(window_->SaveImageEnabled());
}

// A width alone leaves the height at 0. After the height is set, each row holds 12 bytes for 3
// pixels, which is 4 bytes a pixel, and every byte is zero.
TEST_P(WindowContract, PictureSizeStepsGiveBlackPixels) {
    window_->PictureClear();
    window_->PictureSetWidth(3);
    EXPECT_EQ(window_->PictureWidth(), 3);
    EXPECT_EQ(window_->PictureHeight(), 0) << "a width alone gives no rows";
    window_->PictureSetHeight(2);
    ASSERT_EQ(window_->PictureHeight(), 2);
    for (int y = 0; y < 2; ++y) {
        ASSERT_EQ(window_->CurrentPicture().Row(y).size(), 12u);
        for (uint8_t byte : window_->CurrentPicture().Row(y))
            EXPECT_EQ(byte, 0);
    }
    window_->PictureClear();
    EXPECT_EQ(window_->PictureWidth(), 0);
    EXPECT_EQ(window_->PictureHeight(), 0);
}

TEST_P(WindowContract, ShownPictureIsKeptWhole) {
    // At depth 24 a row of 3 pixels is 9 bytes, so row 1 is filled with 1 to 9 and row 0 stays
    // zero.
    Picture picture(3, 2, 24);
    auto row = picture.Row(1);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<uint8_t>(i + 1);
    window_->PictureShow(picture);
    // Equality covers the size, the depth and every byte, so the shown picture must be kept whole.
    EXPECT_EQ(window_->CurrentPicture(), picture);
    EXPECT_EQ(window_->CurrentPicture().Depth(), 24);
    EXPECT_THAT(std::vector<uint8_t>(window_->CurrentPicture().Row(1).begin(),
                                     window_->CurrentPicture().Row(1).end()),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    // The picture has 2 rows, so row 2 is past the end and gives an empty span rather than
    // failing.
    EXPECT_TRUE(window_->CurrentPicture().Row(2).empty());
}

// The two pictures differ (own has 7 in byte 3), so equality shows that the window keeps the
// blended one and not own.
TEST_P(WindowContract, PictureOverTheCheckerboardIsTheBlendedOne) {
    Picture blended(2, 1, 32);
    blended.Row(0)[0] = 200;
    Picture own(2, 1, 32);
    own.Row(0)[3] = 7;
    window_->PictureShowOverCheckerboard(blended, own);
    EXPECT_EQ(window_->CurrentPicture(), blended);
}

TEST_P(WindowContract, ImageKeepsItsPlace) {
    window_->ImageSetPosition(Point{36, 24});
    EXPECT_EQ(window_->ImagePosition(), (Point{36, 24}));
}

TEST_P(WindowContract, StatusPanelsHoldWidthsAndTexts) {
    // Panels are used through the PanelRef that StatusAddPanel returns. Only main gets a width;
    // info is checked for its text alone.
    PanelRef main = window_->StatusAddPanel();
    PanelRef info = window_->StatusAddPanel();
    window_->StatusSetPanelWidth(main, 250);
    window_->StatusSetText(main, "12");
    window_->StatusSetText(info, "Strings: (3) - (40)");
    EXPECT_EQ(window_->StatusPanelCount(), 2);
    EXPECT_EQ(window_->StatusPanelWidth(main), 250);
    EXPECT_EQ(window_->StatusText(main), "12");
    EXPECT_EQ(window_->StatusText(info), "Strings: (3) - (40)");
}

TEST_P(WindowContract, DialogsReturnTheChosenPathOrCancel) {
    // A preset name is read back before any dialog runs.
    window_->DialogSetFileName(FileDialog::SaveData, "mesh01_(4).bin");
    EXPECT_EQ(window_->DialogFileName(FileDialog::SaveData), "mesh01_(4).bin");

    // The scripted answer serves one DialogExecute. Confirming returns true and replaces the
    // preset name with the chosen path.
    under_.answerNextDialog("/tmp/out.bin");
    ASSERT_TRUE(window_->DialogExecute(FileDialog::SaveData));
    EXPECT_EQ(window_->DialogFileName(FileDialog::SaveData), "/tmp/out.bin");

    // A nullopt answer cancels, so DialogExecute returns false; here it is the Open dialog.
    under_.answerNextDialog(std::nullopt);
    EXPECT_FALSE(window_->DialogExecute(FileDialog::Open));
}

} // namespace
} // namespace brindle::contract
