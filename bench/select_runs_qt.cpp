// Selecting a node in the Qt window, offscreen: the time from the click to
// the text view's first lines painted.
#include "bench/select_runs.h"

#include "app/ops/run_state.h"
#include "app/qt/form_shell.h"
#include "app/qt/form_xom.h"
#include "app/qt/text_view.h"
#include "app/qt/tree_model.h"

#include <QApplication>
#include <QString>

#include <chrono>

namespace brindle::bench {

double SelectInQtWindow(const std::string& file, int64_t node, int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RunState state;
    qt::TFormXom form;
    qt::FormShell shell(state, form);
    shell.Create();
    form.ShowCentred();
    shell.OpenChosen(QString::fromLocal8Bit(file.c_str()));
    form.Flush();
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    form.SelectNode(form.TreeItems().Store().NodeAt(node));
    form.Flush();
    form.Widgets().richEdit1->viewport()->repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace brindle::bench
