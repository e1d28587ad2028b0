// Qt's options on the viewer's command line reach Qt and are all taken by
// it: the command line read as the viewer reads it, QApplication made from
// what it hands on, as the viewer makes it. A program of its own, since a
// process has one QApplication. The X11 options are left out: only Qt's
// X11 plugin reads them.

#include "qt/viewer_command_line.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle::qt {
namespace {

TEST(ViewerQtOptions, QApplicationTakesEveryOptionTheViewerHandsOn) {
    const std::vector<std::string> args{"brindle",
                                        "-platform",
                                        "offscreen",
                                        "--style",
                                        "fusion",
                                        "-reverse",
                                        "-stylesheet=" BRINDLE_STYLE_SHEET,
                                        "-qwindowtitle",
                                        "A title",
                                        "-qwindowgeometry",
                                        "300x200+10+20",
                                        "-qwindowicon",
                                        "none.png",
                                        "-platformtheme",
                                        "none",
                                        "-platformpluginpath",
                                        BRINDLE_EMPTY_FOLDER,
                                        "-plugin",
                                        "none",
                                        "-session",
                                        "1a2b",
                                        "-widgetcount",
                                        "-testability",
                                        "--qmljsdebugger=port:1234",
                                        "--",
                                        "-style"};
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    const ViewerStart start = ParseViewerCommandLine(static_cast<int>(args.size()), argv.data());
    ASSERT_EQ(start.kind, ViewerStart::Kind::Run) << start.text;
    ASSERT_EQ(start.file, "-style");

    QtArgv qtArgv(argv[0], start.qtArguments);
    const QApplication application(qtArgv.Count(), qtArgv.Values());

    std::vector<std::string> leftOver(qtArgv.Values() + 1, qtArgv.Values() + qtArgv.Count());
    EXPECT_EQ(leftOver, std::vector<std::string>{});
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(application.styleSheet(), QStringLiteral("file:///" BRINDLE_STYLE_SHEET));
    EXPECT_TRUE(application.isSessionRestored());
    EXPECT_EQ(application.sessionId(), QStringLiteral("1a2b"));
}

} // namespace
} // namespace brindle::qt
