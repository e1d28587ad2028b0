# Windows programs carry their icon, their version and a manifest as
# resources: Explorer shows the icon and the version, and the manifest makes
# the system's narrow-text functions take UTF-8, as everything inside
# Brindle does.
set(BRINDLE_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/windows_resource.rc.in)
set(BRINDLE_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows.manifest)

# brindle_windows_resources(TARGET DESCRIPTION)
function(brindle_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(BRINDLE_FILE_DESCRIPTION "${description}")
    set(BRINDLE_FILE_NAME "$<TARGET_FILE_NAME:${target}>")
    set(BRINDLE_ICON ${PROJECT_SOURCE_DIR}/desktop/icons/windows/org.brindleviewer.Brindle.ico)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    configure_file(${BRINDLE_RESOURCE_TEMPLATE} ${rc}.in @ONLY)
    file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
    target_sources(${target} PRIVATE ${rc})
endfunction()
