// Files dropped on the window: the first local file opens exactly as "Open
// *.xom" opens it once its dialog returns; drops without one are refused
// and change nothing.

#include "qt/dropped_file.h"
#include "qt/status_bar.h"
#include "qt/text_view.h"
#include "testing/sample_container.h"
#include "tests/gui/form_fixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSysInfo>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace brindle::qt::testing {
namespace {

// Wraps a URL list in new mime data; the caller owns it and must keep it alive while the events
// built on it are sent.
std::unique_ptr<QMimeData> UrlData(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// fromLocalFile turns an absolute path into a file URL, escaping characters such as spaces.
QUrl FileUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
}

// DroppedFile takes the first URL naming an absolute local file: remote URLs are skipped; file
// URLs with no host, localhost or this machine's host name count; another host, a relative or
// empty path, no URLs at all or plain text give nothing.
TEST(DroppedFile, IsTheFirstUrlNamingAFileOnThisMachine) {
    struct Case {
        const char* what;
        QList<QUrl> urls;
        std::optional<QString> path;
    };
    // The host name is read at run time, so the case naming this machine matches wherever the test
    // runs.
    const QString host = QSysInfo::machineHostName();
    for (const Case& c : std::vector<Case>{
             {"one file", {QUrl("file:///tmp/a.xom")}, "/tmp/a.xom"},
             {"escaped name", {QUrl("file:///tmp/a%20b%25.xom")}, "/tmp/a b%.xom"},
             {"several", {QUrl("file:///tmp/a.xom"), QUrl("file:///tmp/b.xom")}, "/tmp/a.xom"},
             {"remote first", {QUrl("https://example.org/a.xom"), QUrl("file:///b.xom")}, "/b.xom"},
             {"localhost", {QUrl("file://localhost/tmp/a.xom")}, "/tmp/a.xom"},
             {"this host by name", {QUrl("file://" + host + "/tmp/a.xom")}, "/tmp/a.xom"},
             {"another host", {QUrl("file://elsewhere.invalid/tmp/a.xom")}, std::nullopt},
             {"relative", {QUrl("file:a.xom")}, std::nullopt},
             {"no path", {QUrl("file://")}, std::nullopt},
             {"remote only", {QUrl("https://example.org/a.xom")}, std::nullopt},
             {"no urls", {}, std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        // The escaped case expects percent escapes decoded, %20 to a space and %25 to a percent
        // sign.
        EXPECT_EQ(DroppedFile(*UrlData(c.urls)), c.path);
    }
    // Text alone, even one that reads like a path, is not taken as a dropped file.
    QMimeData text;
    text.setText("/tmp/a.xom");
    EXPECT_EQ(DroppedFile(text), std::nullopt);
}

// What a window shows and keeps after a command.
struct Shown {
    std::string caption;
    std::vector<std::string> nodes;
    std::vector<std::string> grid;
    std::string main;
    std::string info;
    std::string text;
    bool saveImage = false;
    // The file name the Open dialog holds, so a drop must leave it set just as choosing the file
    // in the dialog does.
    std::string openDialogName;
    // Counts the dialogs shown so far; a drop has to leave the same count as a click whose dialog
    // was answered.
    size_t dialogsShown = 0;
};

// Snapshot of the window: the tree flattened top by top, each top followed by its children, and
// grid rows as key=value.
Shown ShownBy(FormXomWindow& window, const RunState& state) {
    Shown shown{window.Caption(),
                {},
                {},
                window.StatusText(state.MainPanel),
                window.StatusText(state.InfoPanel),
                FullText(window.Text()),
                window.SaveImageEnabled(),
                window.DialogFileName(FileDialog::Open),
                window.ShownDialogs().size()};
    for (int32_t top = 0; top < window.TreeTopCount(); ++top) {
        // Child -1 addresses the top node itself.
        shown.nodes.push_back(window.NodeText({top, -1}));
        for (int32_t child = 0; child < window.TreeChildCount(top); ++child)
            shown.nodes.push_back(window.NodeText({top, child}));
    }
    // Grid row 0 is skipped and only the rows after it are compared; an empty grid gives an empty
    // list.
    for (int32_t row = 1; row < window.GridRowCount(); ++row)
        shown.grid.push_back(window.GridKey(row) + "=" + window.GridValue(row));
    return shown;
}

// Compared field by field, so a failure names the field that differs.
void ExpectSame(const Shown& actual, const Shown& expected) {
    EXPECT_EQ(actual.caption, expected.caption);
    EXPECT_EQ(actual.nodes, expected.nodes);
    EXPECT_EQ(actual.grid, expected.grid);
    EXPECT_EQ(actual.main, expected.main);
    EXPECT_EQ(actual.info, expected.info);
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.saveImage, expected.saveImage);
    EXPECT_EQ(actual.openDialogName, expected.openDialogName);
    EXPECT_EQ(actual.dialogsShown, expected.dialogsShown);
}

// Another window, where the file is opened with "Open *.xom" and chosen in
// the dialog: what a drop must do.
struct ClickedOpen {
    // Builds a second window with its own state, queues the path as the next dialog answer and
    // clicks Open, giving the reference a drop is compared with.
    explicit ClickedOpen(const std::string& path) : shell(state, form) {
        // StartForTest must come before the click, so the dialog is answered from the queue and
        // errors are collected instead of shown.
        StartForTest(shell, errors);
        shell.Window().AnswerNextDialog(path);
        form.Widgets().button1->click();
    }
    Shown Result() { return ShownBy(shell.Window(), state); }

    // Declaration order matters: state and form are built before shell, which takes both, and
    // errors exists before the constructor body runs.
    RunState state;
    TFormXom form;
    FormShell shell;
    std::vector<ShownError> errors;
};

// What a simulated drag ends with: whether enter and drop were accepted, and the action the window
// set on the drop.
struct DropOutcome {
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

class FormDrop : public FormTest {
protected:
    // Writes the sample container into the test's temporary directory and returns its path.
    std::string Write(const std::string& name) {
        std::string path = (dir / name).string();
        fixture::WriteFile(path, fixture::SampleContainer());
        return path;
    }

    // A drag that enters the window and is let go over it, as a file
    // manager's; the shift key proposes a move.
    DropOutcome Drop(const QMimeData& data, Qt::KeyboardModifiers keys = Qt::NoModifier,
                     Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
        // Enter and drop use the same point, keys and offered actions; the drop is sent even when
        // enter was refused, so refusal can be checked on both events.
        QDragEnterEvent enter(QPoint(200, 200), offered, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(&form, &enter);
        QDropEvent drop(QPointF(200, 200), offered, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(&form, &drop);
        // Acceptance and action are read from the events as the window left them during sendEvent,
        // before any posted work runs.
        DropOutcome outcome{enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
        // Processing events afterwards lets work the drop queued, such as the open, finish before
        // the caller looks at the window.
        ProcessEvents();
        return outcome;
    }
    // Drops local files as file URLs in the order given.
    DropOutcome DropFiles(const std::vector<std::string>& paths) {
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls.append(FileUrl(path));
        return Drop(*UrlData(urls));
    }

    fixture::TempDir dir;
};

// Dropping the same file must be accepted as a copy and leave the window exactly like the
// reference that chose it in the Open dialog.
TEST_F(FormDrop, DroppedFileOpensAsOpenDoesWithItChosen) {
    const std::string path = Write("sample.xom");
    ClickedOpen clicked(path);
    ASSERT_TRUE(clicked.errors.empty());

    DropOutcome outcome = DropFiles({path});
    EXPECT_TRUE(outcome.enterAccepted);
    EXPECT_TRUE(outcome.dropAccepted);
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [sample.xom]");
    ExpectSame(ShownBy(window, state), clicked.Result());
}

// A path never written makes both Open and the drop fail; the drop is still accepted and must
// raise one error whose caption and text match Open's.
TEST_F(FormDrop, UnreadableFileGivesTheOpensErrorBox) {
    const std::string missing = (dir / "missing.xom").string();
    ClickedOpen clicked(missing);
    ASSERT_EQ(clicked.errors.size(), 1u);

    EXPECT_TRUE(DropFiles({missing}).dropAccepted);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, clicked.errors[0].caption);
    EXPECT_EQ(errors[0].text, clicked.errors[0].text);
    ExpectSame(ShownBy(window, state), clicked.Result());
}

// Only the first of two local files is opened, as the title shows.
TEST_F(FormDrop, SeveralFilesOpenTheFirst) {
    DropFiles({Write("first.xom"), Write("second.xom")});
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [first.xom]");
}

TEST_F(FormDrop, MoveIsTakenAsACopy) {
    // A source told that its file was moved would delete it.
    const std::string path = Write("sample.xom");
    // Shift proposes a move; the window must accept the drop but answer with a copy.
    DropOutcome outcome = Drop(*UrlData({FileUrl(path)}), Qt::ShiftModifier);
    EXPECT_TRUE(outcome.dropAccepted);
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [sample.xom]");
}

// Plain text, a remote URL and a local file offered only as a move must each be refused at enter
// and at drop, with no error and the window as it was.
TEST_F(FormDrop, DropsWithoutALocalFileToCopyAreRefusedAndChangeNothing) {
    const std::string path = Write("sample.xom");
    const Shown before = ShownBy(window, state);
    QMimeData text;
    text.setText(QString::fromStdString(path));
    const std::unique_ptr<QMimeData> remote = UrlData({QUrl("https://example.org/sample.xom")});
    const std::unique_ptr<QMimeData> local = UrlData({FileUrl(path)});
    struct Case {
        const char* what;
        const QMimeData& data;
        Qt::DropActions offered;
    };
    // A move-only offer is refused because the drop is only ever answered as a copy and this
    // source offers none.
    for (const Case& c : std::vector<Case>{
             {"text", text, Qt::CopyAction},
             {"remote url", *remote, Qt::CopyAction},
             {"only a move offered", *local, Qt::MoveAction},
         }) {
        SCOPED_TRACE(c.what);
        DropOutcome outcome = Drop(c.data, Qt::NoModifier, c.offered);
        EXPECT_FALSE(outcome.enterAccepted);
        EXPECT_FALSE(outcome.dropAccepted);
        EXPECT_TRUE(errors.empty());
        ExpectSame(ShownBy(window, state), before);
    }
}

// The error report runs inside the failed Open command, so a drop sent from it arrives while the
// command still runs and must be refused; after the command ends, the same drop is accepted.
TEST_F(FormDrop, DropWhileACommandRunsIsRefused) {
    const std::string dropped = Write("dropped.xom");
    std::optional<DropOutcome> duringCommand;
    // The error box of a failed open is shown while its command runs.
    shell.SetErrorReport([&](const QString& caption, const QString& text) {
        errors.push_back(ShownError{caption, text});
        // Sent from within the error handler, so it is nested inside the click below.
        duringCommand = DropFiles({dropped});
    });
    window.AnswerNextDialog((dir / "missing.xom").string());
    controls().button1->click();
    ProcessEvents();

    ASSERT_TRUE(duringCommand);
    EXPECT_FALSE(duringCommand->dropAccepted);
    EXPECT_EQ(errors.size(), 1u);
    // The failed open leaves the startup title, showing the refused drop opened nothing either.
    EXPECT_EQ(form.windowTitle(), "Brindle for Worms3D v1.5 by Tolvanek");

    // Outside the command, the same drop opens the file.
    EXPECT_TRUE(DropFiles({dropped}).dropAccepted);
    EXPECT_EQ(form.windowTitle(), "Brindle v1.5 by Tolvanek - [dropped.xom]");
}

} // namespace
} // namespace brindle::qt::testing
