# The viewer binary on a machine with no display at all: no DISPLAY, no
# WAYLAND_DISPLAY and no QT_QPA_PLATFORM to fall back on. --help, --version
# and usage errors are answered; a start says in one line that no display
# can be opened and exits with 1, whatever Qt would have tried, instead of
# Qt's abort; Qt's own options are taken, so -platform offscreen starts.
#
#   cmake -DVIEWER=path/to/brindle -DVERSION=1.5 -P viewer_without_display.cmake

set(failures 0)

# expect(ARGS args... [ENV NAME=VALUE...] STATUS n STDOUT regex
#        STDERR regex | STDERR_LACKS regex)
# STATUS "running" expects the viewer still to run after a few seconds (it
# is then stopped).
function(expect)
    cmake_parse_arguments(EXPECT "" "STATUS;STDOUT;STDERR;STDERR_LACKS" "ARGS;ENV" ${ARGN})
    set(timeout 30)
    if(EXPECT_STATUS STREQUAL "running")
        set(timeout 5)
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
            --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=WAYLAND_SOCKET
            --unset=QT_QPA_PLATFORM --unset=XDG_SESSION_TYPE ${EXPECT_ENV}
            ${VIEWER} ${EXPECT_ARGS}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        TIMEOUT ${timeout})
    string(REPLACE ";" " " shown "${EXPECT_ENV};brindle;${EXPECT_ARGS}")
    string(STRIP "${shown}" shown)
    if(EXPECT_STATUS STREQUAL "running" AND status MATCHES "timeout")
        set(status running)
    endif()
    set(problems "")
    if(NOT status STREQUAL EXPECT_STATUS)
        string(APPEND problems "  status ${status}, expected ${EXPECT_STATUS}\n")
    endif()
    if(NOT out MATCHES "${EXPECT_STDOUT}")
        string(APPEND problems "  stdout [${out}] does not match [${EXPECT_STDOUT}]\n")
    endif()
    if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
        string(APPEND problems "  stderr [${err}] does not match [${EXPECT_STDERR}]\n")
    endif()
    if(DEFINED EXPECT_STDERR_LACKS AND err MATCHES "${EXPECT_STDERR_LACKS}")
        string(APPEND problems "  stderr [${err}] has [${EXPECT_STDERR_LACKS}]\n")
    endif()
    if(problems)
        message("${shown}:\n${problems}")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    else()
        message("ok: ${shown}")
    endif()
endfunction()

set(way_out "; brindle-cli works without one\n$")
set(one_line "[^\n]*")
string(REPLACE "." "\\." version_pattern "${VERSION}")
expect(ARGS --version STATUS 0 STDOUT "^brindle ${version_pattern}\n$" STDERR "^$")
expect(ARGS --help STATUS 0 STDOUT "^usage: brindle .*--version" STDERR "^$")
expect(ARGS -h STATUS 0 STDOUT "^usage: brindle .*-platform" STDERR "^$")
expect(ARGS some.xom --help STATUS 0 STDOUT "^usage: brindle " STDERR "^$")
expect(ARGS --bogus STATUS 2 STDOUT "^$" STDERR "^brindle: unknown option '--bogus'\nusage: brindle ")
expect(ARGS a.xom b.xom STATUS 2 STDOUT "^$" STDERR "^brindle: more than one FILE given\n")
expect(ARGS -style STATUS 2 STDOUT "^$" STDERR "^brindle: option '-style' needs a value\n")

expect(ARGS some.xom STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: DISPLAY is not set${way_out}")
expect(ARGS -style fusion -reverse STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: DISPLAY is not set${way_out}")
expect(ENV DISPLAY=:7391 STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: the X display ':7391' cannot be reached${way_out}")
expect(ARGS -display :7392 STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: the X display ':7392' cannot be reached${way_out}")
expect(ENV WAYLAND_DISPLAY=/nonexistent/wayland-7 STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: the Wayland display '/nonexistent/wayland-7' cannot be reached and DISPLAY is not set${way_out}")
expect(ARGS -platform xcb ENV QT_QPA_PLATFORM=offscreen STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: DISPLAY is not set${way_out}")
# A plugin that the probe leaves to Qt and that Qt cannot start: Qt's own
# reason, on the same one line.
expect(ENV QT_QPA_PLATFORM=no-such-plugin STATUS 1 STDOUT "^$"
    STDERR "^brindle: cannot open a display: ${one_line}no-such-plugin${one_line}${way_out}")

# Without a display, a platform that needs none.
expect(ARGS -platform offscreen -style fusion -reverse STATUS running STDOUT "^$"
    STDERR_LACKS "brindle")
expect(ENV QT_QPA_PLATFORM=offscreen ARGS --qwindowtitle Brindle STATUS running STDOUT "^$"
    STDERR_LACKS "brindle")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) failed")
endif()
