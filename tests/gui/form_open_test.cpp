// Whole runs through the window: "Open *.xom" clicked with the dialog
// answered, the selection made in the view, and errors reaching the box.
// The headless window, opened on the same bytes, tells what to expect.

#include "base/app_error.h"
#include "qt/grid_view.h"
#include "qt/picture_view.h"
#include "qt/qt_text.h"
#include "qt/status_bar.h"
#include "qt/text_view.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "testing/sample_container.h"
#include "tests/fixture/opened_container.h"
#include "tests/gui/form_fixture.h"

#include "tests/fixture/platform_files.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace brindle::qt::testing {
namespace {

using fixture::Bytes;
using fixture::OpenedContainer;

class FormOpen : public FormTest {
protected:
    // Each container is written into the fixture's own temporary folder, so tests never share
    // paths; the default name container.xom is what the error test later expects to see in the
    // caption.
    std::string Write(const Bytes& bytes, const std::string& name = "container.xom") {
        std::string path = (dir / name).string();
        fixture::WriteFile(path, bytes);
        return path;
    }
    // The answer is queued before the click because the checks right after ClickOpen expect the
    // open to be finished, so the file name is asked for during the click itself.
    void ClickOpen(const std::string& path) {
        window.AnswerNextDialog(path);
        controls().button1->click();
    }
    // What a user's click on the node with this absolute index does.
    void ClickNode(int64_t absoluteIndex) {
        // The absolute index is looked up in the model's store and then turned into a model index;
        // a failed ASSERT here returns only from this helper, and the test goes on to its next
        // check.
        std::optional<NodeRef> node = form.TreeItems().Store().NodeAt(absoluteIndex);
        ASSERT_TRUE(node);
        QModelIndex index = form.TreeItems().IndexOf(*node);
        ASSERT_TRUE(index.isValid());
        // The selection goes through the view's selection model and not through the form, so the
        // form learns of it the way it learns of a user's click.
        controls().treeView1->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect);
    }
    // Panel 0 is compared with the headless Main() and panel 1 with Info() in ExpectShowsLike.
    QString Panel(int panel) const { return controls().statusBar1->Panel(panel)->text(); }

    // All but the caption: the headless window opened a file of its own name.
    void ExpectShowsLike(const OpenedContainer& headless) {
        const HeadlessWindow& expected = headless.window;

        // Top rows are type nodes, keyed {top, -1} in the headless store, and their children are
        // {top, child}; the headless texts are CP-1252 bytes, so each is converted before it is
        // compared with the model's QString.
        const TreeModel& tree = form.TreeItems();
        const TreeStore& nodes = expected.Tree();
        // The row counts are asserted before the loops so that index() is never asked for a row
        // the model lacks.
        ASSERT_EQ(tree.rowCount(), nodes.TopCount());
        for (int32_t top = 0; top < nodes.TopCount(); ++top) {
            QModelIndex type = tree.index(top, 0);
            EXPECT_EQ(type.data().toString(), FromCp1252(nodes.Text({top, -1})));
            ASSERT_EQ(tree.rowCount(type), nodes.ChildCount(top)) << top;
            for (int32_t child = 0; child < nodes.ChildCount(top); ++child)
                EXPECT_EQ(tree.index(child, 0, type).data().toString(),
                          FromCp1252(nodes.Text({top, child})));
        }

        const QAbstractItemModel& grid = *controls().valueListEditor1->model();
        const int32_t listed = expected.Grid().ListedCount();
        // The grid view keeps at least one row even when nothing is listed, hence max(listed, 1);
        // headless rows count from 1 and model rows from 0, so with 3 listed GridKey(1..3) is
        // compared with model rows 0..2.
        ASSERT_EQ(grid.rowCount(), std::max(listed, 1));
        for (int32_t row = 1; row <= listed; ++row) {
            EXPECT_EQ(grid.index(row - 1, 0).data().toString(), FromCp1252(expected.GridKey(row)));
            EXPECT_EQ(grid.index(row - 1, 1).data().toString(),
                      FromCp1252(expected.GridValue(row)));
        }

        EXPECT_EQ(Panel(0), FromCp1252(headless.Main()));
        EXPECT_EQ(Panel(1), FromCp1252(headless.Info()));
        EXPECT_EQ(FullText(window.Text()), FullText(expected.Text()));
        // isHidden is compared rather than isVisible, because isVisible is false for every child
        // while the form itself is not shown.
        EXPECT_EQ(controls().richEdit1->isHidden(), !expected.TextVisible());
        EXPECT_EQ(controls().button3->isEnabled(), expected.SaveImageEnabled());
    }

    fixture::TempDir dir;
};

TEST_F(FormOpen, OpenShowsTheContainerInTreeGridTextAndStatus) {
    Bytes sample = fixture::SampleContainer();
    // Opening headless first both proves that the sample opens cleanly and gives the state the
    // window must show.
    OpenedContainer headless(sample);
    ASSERT_FALSE(headless.error);

    ClickOpen(Write(sample, "sample.xom"));
    EXPECT_TRUE(errors.empty());
    // Exactly one dialog, the Open one, is shown for the click.
    ASSERT_EQ(window.ShownDialogs().size(), 1u);
    EXPECT_EQ(window.ShownDialogs()[0].dialog, FileDialog::Open);
    // The caption holds only the file name, not the temporary folder it was written to.
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [sample.xom]");
    ExpectShowsLike(headless);
    // Type nodes start collapsed.
    EXPECT_FALSE(controls().treeView1->isExpanded(form.TreeItems().index(0, 0)));
}

TEST_F(FormOpen, SelectingInTheViewShowsTheEntry) {
    Bytes sample = fixture::SampleContainer();
    OpenedContainer headless(sample);
    ClickOpen(Write(sample));

    struct Case {
        int64_t node;
        const char* what;
    };
    // A type node, a float entry as a hex dump, the 128 x 128 glow picture,
    // and a mesh entry as a hex dump again.
    for (const Case& c :
         std::vector<Case>{{3, "type"}, {5, "float"}, {24, "picture"}, {29, "mesh"}}) {
        SCOPED_TRACE(c.what);
        // A false result from the headless Select counts as success; the headless window is moved
        // to the same node first, so it holds what the view should show after the click.
        ASSERT_FALSE(headless.Select(c.node));
        ClickNode(c.node);
        EXPECT_TRUE(errors.empty());
        // The view's selected node is mapped back to an absolute index, which must be the one
        // clicked.
        EXPECT_EQ(window.NodeAbsoluteIndex(*window.TreeSelected()), c.node);
        ExpectShowsLike(headless);
    }

    // Node 24 is selected again and checked alone: a picture hides the text box, enables button3,
    // and reports its size and depth in panel 1.
    ClickNode(24);
    EXPECT_TRUE(controls().richEdit1->isHidden());
    EXPECT_TRUE(controls().button3->isEnabled());
    EXPECT_EQ(controls().image1->geometry(), QRect(36, 24, 128, 128));
    EXPECT_EQ(Panel(1), "128x128x32bit type:0");
}

TEST_F(FormOpen, ErrorReachesTheBoxAndTheWindowKeepsWhatItShowed) {
    Bytes sample = fixture::SampleContainer();
    OpenedContainer headless(sample);
    ClickOpen(Write(sample));
    ASSERT_TRUE(errors.empty());

    const std::string missing = (dir / "missing.xom").string();
    // The headless window also tries missing.xom, so both windows go through the same failed open,
    // and its message is the one the box must carry.
    std::optional<std::string> message = headless.Open(missing);
    ASSERT_TRUE(message);
    ClickOpen(missing);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "brindle_gui_tests");
    EXPECT_EQ(errors[0].text, FromNative(MessageBoxText(*message)));
    // The failed open leaves the caption and every pane as they were after container.xom.
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [container.xom]");
    ExpectShowsLike(headless);

    // The run goes on.
    ClickOpen(Write(sample, "again.xom"));
    // The count stays at 1: the earlier error does not stop a later open from working.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [again.xom]");
}

TEST_F(FormOpen, ErrorBoxIsACriticalBoxWithOneOkButton) {
    SKIP_ON_WINDOWS("offscreen on Windows a message box stays open whatever closes it");
    // With an empty error report, the error reaches a real QMessageBox and not the errors list, so
    // the box itself can be inspected.
    shell.SetErrorReport({});
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool modal = false;
    };
    std::optional<Seen> seen;
    // The box is modal, so ClickOpen does not return while it is open; this 10 ms timer, run by
    // the box's own event loop, finds it, records it and closes it.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Looked for among the windows shown, not as the active modal one:
        // offscreen on Windows no window becomes active.
        QMessageBox* box = nullptr;
        for (QWidget* topLevel : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(topLevel); shown && shown->isVisible())
                box = shown;
        if (!box) {
            // After 5000 ms with no box the timer stops, and seen stays empty so that the assert
            // below reports it.
            if (waited.elapsed() > 5000)
                poll.stop();
            return;
        }
        seen = Seen{box->windowTitle(), box->text(), box->icon(),
                    static_cast<int>(box->buttons().size()), box->isModal()};
        // Ok is clicked if there is one, otherwise the box is rejected, so it closes and ClickOpen
        // returns even when the buttons are not as expected.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    poll.start(10);

    const std::string missing = (dir / "missing.xom").string();
    ClickOpen(missing);
    // Stopped here as well, for the case where no box ever appeared.
    poll.stop();

    ASSERT_TRUE(seen) << "no message box appeared";
    EXPECT_EQ(seen->title, "brindle_gui_tests");
    EXPECT_TRUE(seen->text.contains(QString::fromStdString(missing)));
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, 1);
    EXPECT_TRUE(seen->modal);
}

TEST_F(FormOpen, FileNamedAtStartOpensAsIfChosenInTheDialog) {
    Bytes sample = fixture::SampleContainer();
    OpenedContainer headless(sample);
    std::string path = Write(sample, "started.xom");

    // OpenChosen is given a relative name, so the working folder is switched to dir only for that
    // call; the remembered dialog name must still be the whole path.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.Path().string())));
    shell.OpenChosen("started.xom");
    QDir::setCurrent(previous);

    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(window.DialogFileName(FileDialog::Open), path);
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [started.xom]");
    ExpectShowsLike(headless);
}

// A name that is no valid UTF-8 (a Latin-1 "\xE9" alone) opens from its own
// bytes, whether given whole or relative to the working folder; only the
// caption shows a stand-in character.
TEST_F(FormOpen, FileNamedAtStartOpensFromItsOwnBytes) {
    SKIP_ON_WINDOWS("Windows file names are UTF-16: none is made of bytes that are not UTF-8");
    Bytes sample = fixture::SampleContainer();
    OpenedContainer headless(sample);
    const std::string name = "caf\xE9.xom";
    const std::string path = Write(sample, name);

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.Path().string())));
    // The whole path is tried first, then the bare name, which resolves against the working folder
    // set above.
    for (const std::string& given : {path, name}) {
        SCOPED_TRACE(given);
        EXPECT_TRUE(shell.OpenPath(given));
        EXPECT_TRUE(errors.empty());
        // The remembered name must keep the original bytes; a round trip through QString would
        // have replaced \xE9.
        EXPECT_EQ(window.DialogFileName(FileDialog::Open), path);
        EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [caf\uFFFD.xom]");
        ExpectShowsLike(headless);
    }
    // The working folder is restored only after both passes, since the relative pass needs it.
    QDir::setCurrent(previous);
}

// Progress during a long open: the status panel is painted while the walk
// is still going, showing an entry before the last.
TEST_F(FormOpen, ProgressIsPaintedDuringTheOpen) {
    SKIP_ON_WINDOWS("offscreen on Windows paints nothing while a command runs");
    fixture::XomBuilder xom;
    // 20000 entries of a single type give the walk enough work for the panel to be painted while
    // it runs.
    xom.Strings({"", "Crate"}).Type("XCrate", 20000);
    for (int i = 0; i < 20000; ++i)
        xom.Entry(fixture::GenericEntry(1, Bytes(8, 0x22)));
    std::string path = Write(xom.Build());

    // The form is shown and events are processed first, because a hidden panel gets no paint
    // events.
    form.show();
    ProcessEvents();
    QLabel* progress = controls().statusBar1->Panel(0);
    std::vector<QString> painted;
    // The filter records the panel's text at each paint and returns false, so the paint itself
    // still happens.
    struct PaintWatch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                seen();
            return false;
        }
    } watch;
    watch.seen = [&] { painted.push_back(progress->text()); };
    progress->installEventFilter(&watch);
    ClickOpen(path);
    progress->removeEventFilter(&watch);

    const QString last = progress->text();
    // The last text is 19999, the index of the last of the 20000 entries when counting from 0.
    EXPECT_EQ(last, "19999");
    // Any painted text that is not empty and differs from the final one must have been painted
    // before the walk ended.
    bool midway = std::any_of(painted.begin(), painted.end(),
                              [&](const QString& text) { return !text.isEmpty() && text != last; });
    EXPECT_TRUE(midway) << "the progress was not painted before the open ended";
}

} // namespace
} // namespace brindle::qt::testing
