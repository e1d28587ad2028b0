// The Qt window in a benchmark's child process, offscreen unless a platform
// is chosen: an open through the window's shell, and a selection after one.
#include "bench/open_runs.h"
#include "bench/select_runs.h"

#include "qt/form_shell.h"
#include "qt/form_xom.h"
#include "qt/text_view.h"
#include "qt/tree_model.h"
#include "window/run_state.h"

#include <QApplication>
#include <QString>

#include <chrono>

namespace brindle::bench {
namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int ChooseOffscreen(int argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// The viewer's window, made, shown and idle, as a user meets it.
struct BenchWindow {
    BenchWindow(int count, char** argv)
        : argc(ChooseOffscreen(count)), application(argc, argv), shell(state, form) {
        shell.Create();
        form.ShowCentred();
        QApplication::processEvents();
    }
    // The whole open, then the events that bring the tree, the grid and the
    // text view on screen.
    void Open(const std::string& file) {
        shell.OpenChosen(QString::fromLocal8Bit(file.c_str()));
        form.Flush();
        QApplication::processEvents();
    }

    int argc;
    QApplication application;
    RunState state;
    qt::TFormXom form;
    qt::FormShell shell;
};

} // namespace

long long OpenInQtWindow(const std::string& file, int argc, char** argv, double& ms) {
    BenchWindow window(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    window.Open(file);
    ms = MsSince(start);
    return window.form.TreeItems().Store().NodeCount();
}

double SelectInQtWindow(const std::string& file, int64_t node, int argc, char** argv) {
    BenchWindow window(argc, argv);
    window.Open(file);
    const auto start = std::chrono::steady_clock::now();
    window.form.SelectNode(window.form.TreeItems().Store().NodeAt(node));
    window.form.Flush();
    window.form.Widgets().richEdit1->viewport()->repaint();
    return MsSince(start);
}

} // namespace brindle::bench
