# Read by cpack before it packages anything; CPACK_BRINDLE_UNFIT_BUILD is
# set at configure time (see debian_package.cmake).
if(CPACK_BRINDLE_UNFIT_BUILD)
    message(FATAL_ERROR "Not packaging: ${CPACK_BRINDLE_UNFIT_BUILD}. "
        "Configure a build folder with -DCMAKE_BUILD_TYPE=RelWithDebInfo (or Release) "
        "and without BRINDLE_SANITIZE or BRINDLE_FUZZ.")
endif()
