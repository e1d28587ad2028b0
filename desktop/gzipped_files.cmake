# brindle_install_gzipped(SOURCE DESTINATION): installs SOURCE into
# DESTINATION as NAME.gz, the way Debian ships manual pages and changelogs.
# "gzip -n" leaves the name and time out of the header, so the same source
# always gives the same bytes. Where there is no gzip (a Windows build), the
# file is installed as it is.
find_program(BRINDLE_GZIP gzip)

function(brindle_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    if(NOT BRINDLE_GZIP)
        install(FILES ${source} DESTINATION ${destination})
        return()
    endif()
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${BRINDLE_GZIP} -9nf ${copy}
        DEPENDS ${source}
        VERBATIM)
    add_custom_target(gzip-${name} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
