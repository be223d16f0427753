# The kit's three libraries: each is installed and exported as tarnel::<name>, and inside the tree
# linked through the ALIAS of the same name, so both spellings mean one target. Built with the
# kit's warnings.
function(kit_library target export_name)
    add_library(tarnel::${export_name} ALIAS ${target})
    kit_warnings(${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tarnel>)
    target_compile_features(${target} PUBLIC cxx_std_17)
    install(TARGETS ${target} EXPORT tarnel-targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# The headers a user of the kit includes; the others stay in the tree.
function(kit_public_headers)
    install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel)
endfunction()

# The libraries' targets are tarnel::console, tarnel::screen and tarnel::winlib. A link to the
# bare name console, screen or winlib would be taken for a system library (-lscreen) and fail
# late with a puzzling error; say so at configure time instead.
function(kit_check_library_names dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(libs ${target} LINK_LIBRARIES)
        foreach(old console screen winlib)
            if(libs AND ${old} IN_LIST libs)
                message(FATAL_ERROR "${target} links ${old}: the target is tarnel::${old}")
            endif()
        endforeach()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        kit_check_library_names(${sub})
    endforeach()
endfunction()
