# The manual pages of man/, compressed as Debian installs them, into share/man/man<section>: the
# library's (section 3) with the development files, the programs' with the tools.
# Only written where they are installed.
function(kit_man_pages)
    if(NOT TARNEL_INSTALL)
        return()
    endif()
    foreach(page ${ARGN})
        get_filename_component(name ${page} NAME)
        string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
        set(compressed ${PROJECT_BINARY_DIR}/man/${name}.gz)
        add_custom_command(OUTPUT ${compressed}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND gzip -9n -c ${page} > ${compressed}
            DEPENDS ${page})
        list(APPEND outputs ${compressed})
        set(component Tools)
        if(section STREQUAL "3")
            set(component Development)
        endif()
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
                COMPONENT ${component})
    endforeach()
    add_custom_target(tarnel_man_pages ALL DEPENDS ${outputs})
endfunction()
