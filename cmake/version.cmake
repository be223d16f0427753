# <tarnel/version.h>: the project's version as macros, written at configure time, on the include
# path of `target` (the lowest library, so every user of the kit sees it) and installed with the
# public headers.
function(kit_version_header target)
    set(dir ${PROJECT_BINARY_DIR}/include)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${dir}/tarnel/version.h @ONLY)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}>)
    if(TARNEL_INSTALL)
        install(FILES ${dir}/tarnel/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel
                COMPONENT Development)
    endif()
endfunction()
