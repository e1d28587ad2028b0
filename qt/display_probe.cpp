/*
 * Decides, before Qt starts, whether any display the viewer could use is reachable. It builds the
 * list of Qt platform candidates from the -platform option, QT_QPA_PLATFORM or the system's
 * default, then probes each xcb or wayland candidate by briefly connecting to it. A single
 * reachable candidate, or one of another kind, ends the check with no complaint. Otherwise the
 * distinct reasons are joined into one message for CannotOpenDisplayLine.
 */
#include "qt/display_probe.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

#if defined(BRINDLE_HAVE_XCB)
#include <xcb/xcb.h>
#endif
#if defined(BRINDLE_HAVE_WAYLAND)
#include <wayland-client-core.h>
#endif

namespace brindle::qt {
namespace {

// An unset variable is nullopt, which stays distinct from one that is set but empty.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    // Letting start reach the size takes the last item after a final separator; empty items are
    // dropped, so "wayland;;xcb" gives two items and "" gives none.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start)
            items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// The plugin's name, without its options, in lower case as Qt matches it.
std::string PluginName(const std::string& candidate) {
    // Example: "Wayland-EGL:opt" becomes "wayland-egl"; a candidate without a colon keeps its
    // whole text.
    std::string name = candidate.substr(0, candidate.find(':'));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return name;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::optional<std::string> X11Unreachable(const std::optional<std::string>& x11Display,
                                          const DisplayEnvironment& environment) {
    // An empty -display leaves the choice to DISPLAY, as in libxcb.
    const std::string name =
        x11Display.value_or("").empty() ? environment.display.value_or("") : *x11Display;
    if (name.empty())
        return "DISPLAY is not set";
#if defined(BRINDLE_HAVE_XCB)
    int screen = 0;
    // xcb_connect always returns a connection object whose error state is read, so it is
    // disconnected before the result is judged.
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    switch (error) {
    case 0:
        return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
        return Quoted(name) + " is not an X display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X display " + Quoted(name) + " has no such screen";
    default:
        return "the X display " + Quoted(name) + " cannot be reached";
    }
#else
    return std::nullopt;
#endif
}

std::optional<std::string> WaylandUnreachable(const DisplayEnvironment& environment) {
    // A socket handed down by the compositor can be connected to once only,
    // and that once is Qt's.
    if (environment.waylandSocket)
        return std::nullopt;
    // With WAYLAND_DISPLAY unset the name "wayland-0" is tried.
    const std::string name = environment.waylandDisplay.value_or("wayland-0");
    // A name not starting with '/' is a socket under XDG_RUNTIME_DIR, so without that folder it
    // cannot be found.
    if (!name.starts_with('/') && environment.xdgRuntimeDir.value_or("").empty())
        return "the Wayland display " + Quoted(name) +
               " cannot be reached (XDG_RUNTIME_DIR is not set)";
#if defined(BRINDLE_HAVE_WAYLAND)
    // The connection only proves the socket answers and is closed at once, leaving Qt to make its
    // own.
    wl_display* display = wl_display_connect(name.c_str());
    if (!display)
        return "the Wayland display " + Quoted(name) + " cannot be reached";
    wl_display_disconnect(display);
#endif
    return std::nullopt;
}

} // namespace

DisplayEnvironment DisplayEnvironment::OfThisProcess() {
    return DisplayEnvironment{
        .qtQpaPlatform = Variable("QT_QPA_PLATFORM"),
        .waylandDisplay = Variable("WAYLAND_DISPLAY"),
        .waylandSocket = Variable("WAYLAND_SOCKET"),
        .xdgSessionType = Variable("XDG_SESSION_TYPE"),
        .xdgRuntimeDir = Variable("XDG_RUNTIME_DIR"),
        .display = Variable("DISPLAY"),
    };
}

std::vector<std::string> PlatformCandidates(const std::optional<std::string>& platformOption,
                                            const DisplayEnvironment& environment) {
    // An option that is present wins even when empty, giving an empty list; an empty
    // QT_QPA_PLATFORM is passed over.
    if (platformOption)
        return SplitList(*platformOption);
    if (environment.qtQpaPlatform && !environment.qtQpaPlatform->empty())
        return SplitList(*environment.qtQpaPlatform);
#if defined(Q_OS_WIN)
    return {"windows"};
#elif defined(Q_OS_MACOS)
    return {"cocoa"};
#else
    std::vector<std::string> candidates;
    // Wayland is tried before xcb when WAYLAND_DISPLAY is set, even to nothing, or when the
    // session type says wayland.
    if (environment.waylandDisplay || environment.xdgSessionType == "wayland")
        candidates.emplace_back("wayland");
    candidates.emplace_back("xcb");
    return candidates;
#endif
}

std::optional<std::string> UnreachableDisplay(const std::vector<std::string>& candidates,
                                              const std::optional<std::string>& x11Display,
                                              const DisplayEnvironment& environment) {
    std::string reasons;
    for (const std::string& candidate : candidates) {
        const std::string name = PluginName(candidate);
        std::optional<std::string> reason;
        if (name == "xcb")
            reason = X11Unreachable(x11Display, environment);
        else if (name.starts_with("wayland"))
            reason = WaylandUnreachable(environment);
        // A candidate that is neither xcb nor wayland is not probed, counts as reachable, and ends
        // the check.
        if (!reason)
            return std::nullopt;
        // Repeated reasons are kept once. Example: wayland and xcb both failing with no variables
        // set gives "the Wayland display 'wayland-0' cannot be reached (XDG_RUNTIME_DIR is not
        // set) and DISPLAY is not set".
        if (reasons.find(*reason) == std::string::npos)
            reasons += (reasons.empty() ? "" : " and ") + *reason;
    }
    // An empty list ("-platform ''") is Qt's to refuse.
    if (reasons.empty())
        return std::nullopt;
    return reasons;
}

std::optional<std::string> UnreachableDisplay(const ViewerStart& start) {
    const DisplayEnvironment environment = DisplayEnvironment::OfThisProcess();
    return UnreachableDisplay(PlatformCandidates(start.platform, environment), start.x11Display,
                              environment);
}

std::string CannotOpenDisplayLine(const std::string& reason) {
    // The line ends in a newline and is meant to be written as it is.
    return "brindle: cannot open a display: " + reason + "; brindle-cli works without one\n";
}

} // namespace brindle::qt
