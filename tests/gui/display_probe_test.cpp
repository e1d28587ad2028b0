// Where the viewer would show its window, and why it cannot: the window
// systems Qt would try for a command line and an environment, and the one
// line the viewer prints when none of them can be reached.

#include "qt/display_probe.h"

#include "tests/fixture/platform_files.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brindle::qt {
namespace {

using ::testing::HasSubstr;

// One expectation for PlatformCandidates: platformOption is the -platform value, nullopt when none
// was given, and candidates are the plugin names in the order they are tried.
struct CandidatesCase {
    const char* what;
    std::optional<std::string> platformOption;
    DisplayEnvironment environment;
    std::vector<std::string> candidates;
};

TEST(DisplayProbe, TriesTheWindowSystemsQtWouldTryInItsOrder) {
    SKIP_ON_WINDOWS("X11 and Wayland are Linux window systems");
    // As these cases show, -platform wins over QT_QPA_PLATFORM, which wins over the session
    // variables unless it is empty. Lists split at ';', with empty items dropped and ':options'
    // kept. Any WAYLAND_DISPLAY, even an empty one, or a wayland session type puts wayland before
    // the xcb fallback.
    const std::vector<CandidatesCase> cases{
        {"nothing set", std::nullopt, {}, {"xcb"}},
        {"an X session", std::nullopt, {.display = ":0"}, {"xcb"}},
        {"a Wayland display", std::nullopt, {.waylandDisplay = "wayland-0"}, {"wayland", "xcb"}},
        {"an empty Wayland display is still set",
         std::nullopt,
         {.waylandDisplay = ""},
         {"wayland", "xcb"}},
        {"a Wayland session", std::nullopt, {.xdgSessionType = "wayland"}, {"wayland", "xcb"}},
        {"an X11 session type", std::nullopt, {.xdgSessionType = "x11"}, {"xcb"}},
        {"QT_QPA_PLATFORM",
         std::nullopt,
         {.qtQpaPlatform = "offscreen", .waylandDisplay = "wayland-0"},
         {"offscreen"}},
        {"QT_QPA_PLATFORM, a list with options",
         std::nullopt,
         {.qtQpaPlatform = "wayland;xcb:nograb"},
         {"wayland", "xcb:nograb"}},
        {"an empty QT_QPA_PLATFORM", std::nullopt, {.qtQpaPlatform = "", .display = ":0"}, {"xcb"}},
        {"-platform over QT_QPA_PLATFORM", "xcb", {.qtQpaPlatform = "offscreen"}, {"xcb"}},
        {"-platform, a list", "offscreen;;xcb", {}, {"offscreen", "xcb"}},
    };
    for (const CandidatesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlatformCandidates(c.platformOption, c.environment), c.candidates);
    }
}

// x11Display is the -display value and is used instead of DISPLAY unless it is empty; reason is
// nullopt when the probe leaves the outcome to Qt.
struct ReachCase {
    const char* what;
    std::vector<std::string> candidates;
    std::optional<std::string> x11Display;
    DisplayEnvironment environment;
    std::optional<std::string> reason;
};

// No X server answers at this number: nothing runs here with it.
constexpr const char* kDeadX11Display = ":7391";

TEST(DisplayProbe, SaysWhyNoWindowSystemCanBeReached) {
    SKIP_ON_WINDOWS("X11 and Wayland are Linux window systems");
    // A well-formed name still fails when nothing answers there, and the message quotes it as
    // given, so it must match kDeadX11Display; 'no-colon' below fails on its form alone.
    const std::string deadX11 = "the X display ':7391' cannot be reached";
    const std::string noRuntimeDir =
        "the Wayland display 'wayland-0' cannot be reached (XDG_RUNTIME_DIR is not set)";
    // Plugin names count by their family whatever the case, options or suffix ('XCB:nograb',
    // 'wayland-egl'). Reasons from several candidates are joined by ' and ', each once. No reason
    // is given for a candidate that needs no display, a WAYLAND_SOCKET, an unknown plugin or an
    // empty list.
    const std::vector<ReachCase> cases{
        {"no DISPLAY", {"xcb"}, std::nullopt, {}, "DISPLAY is not set"},
        {"an empty DISPLAY", {"xcb"}, std::nullopt, {.display = ""}, "DISPLAY is not set"},
        {"a dead DISPLAY", {"xcb"}, std::nullopt, {.display = kDeadX11Display}, deadX11},
        {"-display over DISPLAY", {"xcb"}, kDeadX11Display, {.display = ":0"}, deadX11},
        {"an empty -display leaves it to DISPLAY", {"xcb"}, "", {}, "DISPLAY is not set"},
        {"not a display name",
         {"XCB:nograb"},
         std::nullopt,
         {.display = "no-colon"},
         "'no-colon' is not an X display name"},
        {"Wayland without a runtime folder", {"wayland"}, std::nullopt, {}, noRuntimeDir},
        {"a dead Wayland display",
         {"wayland-egl"},
         std::nullopt,
         {.waylandDisplay = "/nonexistent/wayland-7", .xdgRuntimeDir = "/nonexistent"},
         "the Wayland display '/nonexistent/wayland-7' cannot be reached"},
        {"every reason, each once",
         {"wayland", "xcb", "xcb"},
         std::nullopt,
         {},
         noRuntimeDir + " and DISPLAY is not set"},
        // Left to Qt: a socket handed down by the compositor, plugins
        // without a display, and any other plugin.
        {"a Wayland socket", {"wayland"}, std::nullopt, {.waylandSocket = "3"}, std::nullopt},
        {"offscreen", {"offscreen"}, std::nullopt, {}, std::nullopt},
        {"offscreen after a dead X11", {"xcb", "offscreen"}, std::nullopt, {}, std::nullopt},
        {"a plugin of another kind", {"vnc:size=800x600"}, std::nullopt, {}, std::nullopt},
        {"no candidate at all", {}, std::nullopt, {}, std::nullopt},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnreachableDisplay(c.candidates, c.x11Display, c.environment), c.reason);
    }
}

// This is pure formatting, so unlike the tests above it also runs on Windows. The reason sits
// between the fixed prefix and the pointer to brindle-cli, and the line ends in a newline.
TEST(DisplayProbe, TheLineNamesTheReasonAndTheWayOut) {
    EXPECT_EQ(CannotOpenDisplayLine("DISPLAY is not set"),
              "brindle: cannot open a display: DISPLAY is not set; brindle-cli works without "
              "one\n");
}

} // namespace
} // namespace brindle::qt
