# The package's copyright file and changelog, installed where Debian's tools
# look for them.

# The copyright file in Debian's machine-readable format, with the licence's
# terms taken from LICENSE: indented by one blank, an empty line as ".".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_start)
if(terms_start LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the terms of the MIT licence")
endif()
string(SUBSTRING "${licence}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
set(BRINDLE_LICENSE_TERMS "${terms}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${BRINDLE_DOC_DIR})

# The changelog's newest entry is the version being built.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^brindle \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "desktop/changelog starts with '${newest}', not with version "
        "${PROJECT_VERSION}: put the release at its top")
endif()
brindle_install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${BRINDLE_DOC_DIR})
