// Where each file dialog starts: in the folder of the last path a dialog of
// the run confirmed, a file opened by a drop or from the command line
// counting as the open dialog's answer; before any, in the working folder.

#include "qt/tree_model.h"
#include "testing/sample_container.h"
#include "tests/fixture/platform_files.h"
#include "tests/gui/form_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <vector>

namespace brindle::qt::testing {
namespace {

constexpr FileDialog kDialogs[] = {FileDialog::Open, FileDialog::SaveData, FileDialog::SaveImage};

// Runs in a working folder of its own.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : saved_(QDir::currentPath()) {
        std::filesystem::create_directories(folder);
        QDir::setCurrent(QDir::fromNativeSeparators(QString::fromStdString(folder.string())));
    }
    ~WorkingFolder() { QDir::setCurrent(saved_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString saved_;
};

class DialogFolders : public FormTest {
protected:
    // As Qt spells paths: "/" between the levels on every system.
    QString Folder(const std::string& name) {
        std::filesystem::create_directories(dir / name);
        return QDir::fromNativeSeparators(QString::fromStdString((dir / name).string()));
    }
    std::string Sample(const std::string& folder) {
        std::string path = (Folder(folder) + "/sample.xom").toStdString();
        fixture::WriteFile(path, fixture::SampleContainer());
        return path;
    }
    // The user confirms path (or cancels, for nullopt) in the dialog behind
    // the button.
    void Answer(QPushButton* button, std::optional<std::string> path) {
        window.AnswerNextDialog(std::move(path));
        button->click();
        ASSERT_TRUE(errors.empty()) << errors.front().text.toStdString();
    }
    void SelectPicture() {
        form.SelectNode(form.TreeItems().Store().NodeAt(24));
        ASSERT_TRUE(controls().button3->isEnabled());
    }
    void ExpectEveryDialogStartsIn(const QString& folder) {
        for (FileDialog dialog : kDialogs) {
            SCOPED_TRACE(DialogFilter(dialog).toStdString());
            EXPECT_EQ(window.NextDialog(dialog)->directory().absolutePath(), folder);
        }
    }
    static QString DialogFilter(FileDialog dialog) {
        return dialog == FileDialog::Open       ? "open"
               : dialog == FileDialog::SaveData ? "data"
                                                : "image";
    }

    fixture::TempDir dir;
};

TEST_F(DialogFolders, StartInTheWorkingFolderUntilADialogIsConfirmed) {
    WorkingFolder working(dir / "work");
    // Some earlier dialog (of this run or another) went elsewhere.
    QFileDialog elsewhere;
    elsewhere.setDirectory(Folder("elsewhere"));
    ExpectEveryDialogStartsIn(Folder("work"));

    Answer(controls().button1, std::nullopt);
    ExpectEveryDialogStartsIn(Folder("work"));
}

TEST_F(DialogFolders, StartWhereTheLastConfirmedDialogWent) {
    WorkingFolder working(dir / "work");
    struct Step {
        const char* what;
        std::function<void()> act;
        QString folder;
    };
    std::vector<Step> steps{
        {"open", [&] { Answer(controls().button1, Sample("games")); }, Folder("games")},
        {"save image",
         [&] {
             SelectPicture();
             Answer(controls().button3, (Folder("pictures") + "/glow.tga").toStdString());
         },
         Folder("pictures")},
        {"save data cancelled", [&] { Answer(controls().button2, std::nullopt); },
         Folder("pictures")},
        {"save data",
         [&] { Answer(controls().button2, (Folder("data") + "/x.bin").toStdString()); },
         Folder("data")},
        {"file dropped or named at start",
         [&] { shell.OpenChosen(QString::fromStdString(Sample("dropped"))); }, Folder("dropped")},
    };
#ifndef _WIN32
    // Windows holds the folder of the open file while the viewer watches it
    // for changes: removed, it is only marked for deletion until the watch
    // ends, so it still exists here.
    steps.push_back({"that folder removed", [&] { std::filesystem::remove_all(dir / "dropped"); },
                     Folder("work")});
#endif
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ExpectEveryDialogStartsIn(step.folder);
    }
}

TEST_F(DialogFolders, ProposedPathKeepsOnlyItsNameInTheStartFolder) {
    SKIP_ON_WINDOWS("Windows' own file dialog shows the name; Qt's stand-in offscreen does not");
    Answer(controls().button1, Sample("games"));
    SelectPicture();
    Answer(controls().button3, (Folder("pictures") + "/glow.tga").toStdString());

    // The open dialog proposes the file it opened last, now in the folder
    // the picture went to.
    const QStringList proposed = window.NextDialog(FileDialog::Open)->selectedFiles();
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(proposed.front(), Folder("pictures") + "/sample.xom");
}

} // namespace
} // namespace brindle::qt::testing
