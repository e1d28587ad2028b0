# --help, --version and a usage error must be answered by the viewer binary
# on a machine with no display at all: no DISPLAY, no WAYLAND_DISPLAY and no
# QT_QPA_PLATFORM to fall back on. Were Qt started first, it would abort.
#
#   cmake -DVIEWER=path/to/brindle -DVERSION=1.5 -P viewer_without_display.cmake

set(failures 0)

# expect(ARGS args... STATUS n STDOUT regex STDERR regex)
function(expect)
    cmake_parse_arguments(EXPECT "" "STATUS;STDOUT;STDERR" "ARGS" ${ARGN})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
            --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${VIEWER} ${EXPECT_ARGS}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        TIMEOUT 30)
    string(REPLACE ";" " " shown "${EXPECT_ARGS}")
    set(problems "")
    if(NOT status STREQUAL EXPECT_STATUS)
        string(APPEND problems "  status ${status}, expected ${EXPECT_STATUS}\n")
    endif()
    if(NOT out MATCHES "${EXPECT_STDOUT}")
        string(APPEND problems "  stdout [${out}] does not match [${EXPECT_STDOUT}]\n")
    endif()
    if(NOT err MATCHES "${EXPECT_STDERR}")
        string(APPEND problems "  stderr [${err}] does not match [${EXPECT_STDERR}]\n")
    endif()
    if(problems)
        message("brindle ${shown}:\n${problems}")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    else()
        message("ok: brindle ${shown}")
    endif()
endfunction()

string(REPLACE "." "\\." version_pattern "${VERSION}")
expect(ARGS --version STATUS 0 STDOUT "^brindle ${version_pattern}\n$" STDERR "^$")
expect(ARGS --help STATUS 0 STDOUT "^usage: brindle .*--version" STDERR "^$")
expect(ARGS some.xom --help STATUS 0 STDOUT "^usage: brindle " STDERR "^$")
expect(ARGS --bogus STATUS 2 STDOUT "^$" STDERR "^brindle: unknown option '--bogus'\nusage: brindle ")
expect(ARGS a.xom b.xom STATUS 2 STDOUT "^$" STDERR "^brindle: more than one FILE given\n")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) failed")
endif()
