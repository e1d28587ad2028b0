# "cpack -G DEB" in the build folder: brindle_VERSION_ARCH.deb, holding what
# the install rules install, with its dependencies read from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brindle developers")
# The project holds no domain and no mail address, and a package needs a
# maintainer with one. ".invalid" is reserved never to exist (RFC 2606), so
# the field says who made the package and that no mail reaches them, and no
# stranger's address is named. The package has no Homepage field: there is
# no page to point at.
set(CPACK_PACKAGE_CONTACT "The Brindle developers <developers@brindle.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for Worms3D .xom resource containers")
# Lines of at most 80 characters in the control file, with the blank that
# CPack puts before each.
set(CPACK_PACKAGE_DESCRIPTION
    "Brindle opens the .xom resource containers of the game Worms3D and shows
their resource types and entries in a tree, their string table, the decoded
values of the simple detail types, the bytes of any entry and the pictures of
image entries. Entries can be saved as they lie in the container and pictures
as TGA files.

The command brindle-cli runs the same commands without a window, for scripts,
and extracts whole containers. A thumbnailer shows a container's first picture
in file managers.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font where the classic faces are missing: narrow enough for a
# whole hex dump line in the text view.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
# The build keeps its debug information for the developers; the package
# does not need it.
set(CPACK_STRIP_FILES ON)

# A package is for use: refuse to make one from a debug or instrumented
# build rather than ship slow or sanitizer-linked binaries.
set(CPACK_BRINDLE_UNFIT_BUILD "")
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(CPACK_BRINDLE_UNFIT_BUILD "the build type is '${CMAKE_BUILD_TYPE}'")
elseif(BRINDLE_SANITIZE OR BRINDLE_FUZZ)
    set(CPACK_BRINDLE_UNFIT_BUILD "the build is instrumented (BRINDLE_SANITIZE or BRINDLE_FUZZ)")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/refuse_unfit_build.cmake)

include(CPack)
