#pragma once
// The Qt window as the viewer builds it: FormXom with its shell and run
// state, FormCreate done. Dialogs are answered from a queue (an empty queue
// cancels) and errors are collected instead of shown in a box. Also the
// same window with the sample container open.

#include "qt/form_shell.h"
#include "qt/form_xom.h"
#include "testing/sample_container.h"
#include "tests/fixture/text_tree.h"
#include "window/run_state.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace brindle::qt::testing {

struct ShownError {
    QString caption;
    QString text;
};

// Dialogs answered from the queue, errors collected in errors, FormCreate
// run.
inline void StartForTest(FormShell& shell, std::vector<ShownError>& errors) {
    shell.Window().AnswerDialogsFromQueueOnly(true);
    shell.SetErrorReport([&errors](const QString& caption, const QString& text) {
        errors.push_back(ShownError{caption, text});
    });
    shell.Create();
}

// Sends Tab to whatever has the focus and names where the focus went.
inline std::vector<std::string> TabRound(TFormXom& form, int presses) {
    std::vector<std::string> visited;
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        QWidget* now = QApplication::focusWidget();
        visited.push_back(now ? now->objectName().toStdString() : "(none)");
    }
    (void)form;
    return visited;
}

class FormTest : public ::testing::Test {
protected:
    FormTest() : shell(state, form), window(shell.Window()) { StartForTest(shell, errors); }

    const TFormXom::Controls& controls() const { return form.Widgets(); }
    // Grid rows given as texts, shown as they are added.
    void AppendRow(std::string_view key, std::string_view value) {
        rows_->Append(key, value);
        window.GridShow(rows_);
    }
    void ClearRows() {
        rows_ = std::make_shared<StoredGridRows>();
        window.GridClear();
    }
    // Writes a container to path and opens it with "Open *.xom", as a user
    // choosing it in the dialog would.
    void OpenFile(const std::string& path, const fixture::Bytes& bytes) {
        fixture::WriteFile(path, bytes);
        window.AnswerNextDialog(path);
        form.Widgets().button1->click();
    }
    // Shown and the active window, so its keyboard shortcuts work.
    void ShowActive() {
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ProcessEvents();
    }
    std::string MainText() const { return window.StatusText(state.MainPanel); }
    std::string InfoText() const { return window.StatusText(state.InfoPanel); }

    static void ProcessEvents() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    RunState state;
    TFormXom form;
    FormShell shell;
    FormXomWindow& window;
    // Tree nodes given as texts.
    fixture::TextTree texts{window};
    std::vector<ShownError> errors;

private:
    std::shared_ptr<StoredGridRows> rows_ = std::make_shared<StoredGridRows>();
};

// The window with the sample container opened in it with "Open *.xom".
class SampleFormTest : public FormTest {
protected:
    void SetUp() override {
        OpenFile((dir / "sample.xom").string(), fixture::SampleContainer());
        ASSERT_TRUE(errors.empty());
    }

    fixture::TempDir dir;
};

} // namespace brindle::qt::testing
