# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain (posix
# thread model, so std::thread and friends work). Libraries built for Windows
# are found under the folders given in CMAKE_FIND_ROOT_PATH on the command
# line; the build machine's /usr/include never enters the include path.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRINDLE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRINDLE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRINDLE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BRINDLE_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${BRINDLE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the Windows libraries, never for the build
# machine's own. This file is read again for checks that see fewer roots,
# so folders are only ever added.
set(pkg_config_libdir "$ENV{PKG_CONFIG_LIBDIR}")
foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    string(FIND ":${pkg_config_libdir}:" ":${root}/lib/pkgconfig:" known)
    if(known EQUAL -1)
        string(APPEND pkg_config_libdir ":${root}/lib/pkgconfig")
    endif()
endforeach()
string(REGEX REPLACE "^:" "" pkg_config_libdir "${pkg_config_libdir}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_libdir}")
set(ENV{PKG_CONFIG_PATH} "")
