#pragma once
// Whether the window can be shown at all, asked before QApplication exists:
// Qt's platform plugins end the process with abort() when they cannot reach
// their display. The same rules as Qt's pick the window systems it would
// try, in its order; the X11 and Wayland ones are then asked through the
// client libraries their plugins use.

#include "qt/viewer_command_line.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle::qt {

// The environment variables that choose the window system; unset is
// nullopt, which is not the same as empty for Qt.
struct DisplayEnvironment {
    std::optional<std::string> qtQpaPlatform = std::nullopt;  // QT_QPA_PLATFORM
    std::optional<std::string> waylandDisplay = std::nullopt; // WAYLAND_DISPLAY
    std::optional<std::string> waylandSocket = std::nullopt;  // WAYLAND_SOCKET
    std::optional<std::string> xdgSessionType = std::nullopt; // XDG_SESSION_TYPE
    std::optional<std::string> xdgRuntimeDir = std::nullopt;  // XDG_RUNTIME_DIR
    std::optional<std::string> display = std::nullopt;        // DISPLAY

    static DisplayEnvironment OfThisProcess();
};

// The platform plugins Qt would try, first to last, each with its options
// ("xcb", "wayland", "offscreen:fontconfig"...): -platform, else
// QT_QPA_PLATFORM, else Wayland when the session says so and then X11.
std::vector<std::string> PlatformCandidates(const std::optional<std::string>& platformOption,
                                            const DisplayEnvironment& environment);

// Why none of the candidates can show a window, or nothing when one of them
// can. Only X11 and Wayland are asked; any other plugin (offscreen, vnc,
// eglfs...) is left to Qt.
std::optional<std::string> UnreachableDisplay(const std::vector<std::string>& candidates,
                                              const std::optional<std::string>& x11Display,
                                              const DisplayEnvironment& environment);

// Both of the above for the viewer's command line and this process.
std::optional<std::string> UnreachableDisplay(const ViewerStart& start);

// The viewer's one line on stderr when it cannot show its window.
std::string CannotOpenDisplayLine(const std::string& reason);

} // namespace brindle::qt
