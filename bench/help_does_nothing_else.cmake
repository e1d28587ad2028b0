# A benchmark asked for help prints what it does and where it writes, exits
# with 0 and writes nothing: run with its temporary folder (TMPDIR) pointed
# at an empty scratch folder, which must stay empty.
#
#   cmake -DPROGRAM=path/to/brindle-bench-x -DSCRATCH=folder -P help_does_nothing_else.cmake
get_filename_component(name ${PROGRAM} NAME)
foreach(args "--help" "--runs;1;-h")
    file(REMOVE_RECURSE ${SCRATCH})
    file(MAKE_DIRECTORY ${SCRATCH})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${SCRATCH} ${PROGRAM} ${args}
        WORKING_DIRECTORY ${SCRATCH}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        TIMEOUT 120)
    string(REPLACE ";" " " shown "${args}")
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "${name} ${shown}: status ${status}\n${err}")
    endif()
    if(NOT out MATCHES "^usage: ${name} " OR NOT out MATCHES "\nWrites ")
        message(FATAL_ERROR "${name} ${shown} printed no usage and no word on what it writes:\n${out}")
    endif()
    file(GLOB_RECURSE written LIST_DIRECTORIES true ${SCRATCH}/*)
    if(written OR err)
        message(FATAL_ERROR "${name} ${shown} did more than print its help: ${written}\n${err}")
    endif()
    message("ok: ${name} ${shown}")
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
