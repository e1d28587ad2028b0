#pragma once
// The Qt window as the viewer builds it: FormXom with its shell and run
// state, FormCreate done. Dialogs are answered from a queue (an empty queue
// cancels) and errors are collected instead of shown in a box.

#include "app/ops/run_state.h"
#include "app/qt/form_shell.h"
#include "app/qt/form_xom.h"
#include "tests/fixture/text_tree.h"

#include <QCoreApplication>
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

class FormTest : public ::testing::Test {
protected:
    FormTest() : shell(state, form), window(shell.Window()) {
        window.AnswerDialogsFromQueueOnly(true);
        shell.SetErrorReport([this](const QString& caption, const QString& text) {
            errors.push_back(ShownError{caption, text});
        });
        shell.Create();
    }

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

} // namespace brindle::qt::testing
