// The open file, rewritten or replaced on the disk, is opened again as the
// open dialog would open it, and the selected node is selected again where
// the new tree has it.

#include "qt/form_xom.h"
#include "qt/text_view.h"
#include "tests/gui/form_fixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

namespace brindle::qt::testing {
namespace {

using fixture::Bytes;
using fixture::XomBuilder;

// "XData(2)" with two entries, the second holding payload, and the string
// table {"", name}.
Bytes Container(const std::string& name, const Bytes& payload) {
    XomBuilder xom;
    xom.Strings({"", name})
        .Type("XData", 2)
        .Entry(fixture::GenericEntry(1, {0xAA}))
        .Entry(fixture::GenericEntry(1, payload));
    return xom.Build();
}

class ReloadTest : public FormTest {
protected:
    void SetUp() override {
        path_ = (dir_ / "level.xom").string();
        OpenFile(path_, Container("first", {1, 2, 3}));
        ASSERT_TRUE(errors.empty());
        form.SelectNode(NodeRef{0, 1});
        ASSERT_EQ(window.GridValue(1), "first");
        opens_ = window.ShownDialogs().size();
    }

    // Processes events until done() holds; false after ten seconds without.
    template <typename Done> static bool WaitFor(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 10000)
                return false;
            QTest::qWait(20);
        }
        return true;
    }
    bool Reopened() const { return window.ShownDialogs().size() > opens_; }
    // Rewrites the file in place: same file, new bytes.
    void Rewrite(const Bytes& bytes) const { fixture::WriteFile(path_, bytes); }
    // Writes a new file beside it and renames it over the old one, as
    // editors save.
    void Replace(const Bytes& bytes) const {
        const std::filesystem::path temporary = dir_ / ".level.xom.new";
        fixture::WriteFile(temporary, bytes);
        std::filesystem::rename(temporary, path_);
    }

    fixture::TempDir dir_;
    std::string path_;
    size_t opens_ = 0;
};

TEST_F(ReloadTest, RewrittenFileIsOpenedAgainWithTheSameNodeSelected) {
    Rewrite(Container("second", {4, 5, 6, 7}));
    ASSERT_TRUE(WaitFor([&] { return window.GridValue(1) == "second"; }));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(window.ShownDialogs().size(), opens_ + 1);
    EXPECT_EQ(window.ShownDialogs().back().dialog, FileDialog::Open);
    EXPECT_EQ(form.SelectedNode(), (NodeRef{0, 1}));
    EXPECT_EQ(FullText(window.Text()), "01  00  00  01  04  05  06  07\r\n");
    EXPECT_EQ(window.Caption(), "Brindle v1.5 by Tolvanek - [level.xom]");
}

TEST_F(ReloadTest, BusyFolderDoesNotPutTheReloadOff) {
    // Files come and go in the folder more often than the settling time.
    int written = 0;
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [&] {
        fixture::WriteFile(dir_ / ("part" + std::to_string(++written)), Bytes(1, 'x'));
    });
    busy.start(100);
    Rewrite(Container("second", {4}));
    EXPECT_TRUE(WaitFor([&] { return window.GridValue(1) == "second"; }));
    EXPECT_GT(written, 0);
}

TEST_F(ReloadTest, ReplacedFileIsOpenedAgainAndWatchedStill) {
    Replace(Container("second", {8}));
    ASSERT_TRUE(WaitFor([&] { return window.GridValue(1) == "second"; }));
    EXPECT_EQ(form.SelectedNode(), (NodeRef{0, 1}));
    EXPECT_EQ(FullText(window.Text()), "01  00  00  01  08  ");

    // The new file is the one watched now.
    Rewrite(Container("third", {9}));
    ASSERT_TRUE(WaitFor([&] { return window.GridValue(1) == "third"; }));
    EXPECT_EQ(FullText(window.Text()), "01  00  00  01  09  ");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReloadTest, NodeThatIsGoneLeavesNothingSelected) {
    XomBuilder xom;
    xom.Strings({"", "fewer"}).Type("XData", 1).Entry(fixture::GenericEntry(1, {0xAA}));
    Rewrite(xom.Build());
    ASSERT_TRUE(WaitFor([&] { return window.GridValue(1) == "fewer"; }));
    EXPECT_EQ(form.SelectedNode(), std::nullopt);
}

TEST_F(ReloadTest, DamagedFileGivesTheMessagesAnOpenGives) {
    XomBuilder xom;
    xom.Strings({"", "damaged"})
        .Type("XData", 1)
        .Type("XVectorResourceDetails", 1)
        .Entry(fixture::GenericEntry(1, {0xAA}))
        .Entry(fixture::VectorEntry(1, 2, 3, 50));
    Rewrite(xom.Build());
    ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "List index out of bounds (49)");
    EXPECT_EQ(window.GridValue(1), "damaged");
}

TEST_F(ReloadTest, FileThatDisappearsLeavesTheWindowAsItIsUntilItComesBack) {
    const std::string dump = FullText(window.Text());
    std::filesystem::remove(path_);
    QTest::qWait(1500);
    EXPECT_FALSE(Reopened());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(window.GridValue(1), "first");
    EXPECT_EQ(FullText(window.Text()), dump);
    EXPECT_EQ(form.SelectedNode(), (NodeRef{0, 1}));

    fixture::WriteFile(path_, Container("back", {1}));
    ASSERT_TRUE(WaitFor([&] { return window.GridValue(1) == "back"; }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReloadTest, OpeningAnotherFileWatchesThatOne) {
    const std::string other = (dir_ / "other.xom").string();
    OpenFile(other, Container("other", {1}));
    ASSERT_EQ(window.GridValue(1), "other");
    const size_t opens = window.ShownDialogs().size();

    Rewrite(Container("ignored", {2}));
    fixture::WriteFile(other, Container("other again", {3}));
    ASSERT_TRUE(WaitFor([&] { return window.GridValue(1) == "other again"; }));
    QTest::qWait(1000);
    EXPECT_EQ(window.ShownDialogs().size(), opens + 1);
    EXPECT_EQ(window.GridValue(1), "other again");
}

} // namespace
} // namespace brindle::qt::testing
