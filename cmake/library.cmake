# The kit's libraries: each is installed and exported as tarnel::<name>, and inside the tree
# linked through the ALIAS of the same name, so both spellings mean one target. Built with the
# kit's warnings.
#
# Include layout: a library's public headers are in <folder>/include/tarnel/, its internal ones
# beside its sources. Users write #include <tarnel/twindow.h>; installed, the headers are in
# <prefix>/include/tarnel/ and the flags name <prefix>/include. The bare spellings of the kit's
# own distinctive names ("twindow.h", "wintest.h") keep working through forwarding headers in
# include/tarnel/compat/, also on the flags; the generic ones (video.h, keyboard.h, tlist.h,
# tclass.h) are reached only as <tarnel/...>, so they never shadow a user's own. Inside the tree
# the kit's code includes its public headers by bare name, through include/tarnel itself.
function(kit_library target export_name)
    add_library(tarnel::${export_name} ALIAS ${target})
    kit_warnings(${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
    target_include_directories(${target}
        PUBLIC
            $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
            $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include/tarnel>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tarnel/compat>
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    # The tree is built as C++20 (CMAKE_CXX_STANDARD, the one setting); the public headers need
    # only C++17, and that is all an installed target asks of its user.
    target_compile_features(${target} INTERFACE $<INSTALL_INTERFACE:cxx_std_17>)
    install(TARGETS ${target} EXPORT tarnel-targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# The headers a user of the kit includes (given relative to include/tarnel/); COMPAT names those
# also reachable by their bare name, as before the tarnel/ prefix.
function(kit_public_headers)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "COMPAT")
    foreach(header ${arg_UNPARSED_ARGUMENTS})
        install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/include/tarnel/${header}
                DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel)
    endforeach()
    foreach(header ${arg_COMPAT})
        set(forward ${CMAKE_BINARY_DIR}/include-compat/${header})
        file(CONFIGURE OUTPUT ${forward} CONTENT
             "// #include \"${header}\" as before: the header is <tarnel/${header}>.\n#pragma once\n\n#include \"../${header}\"\n")
        install(FILES ${forward} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel/compat)
    endforeach()
endfunction()

# In-tree code that uses a library's internal headers (tests, the programs, the libraries above
# it): the folders of the libraries named (console, screen, winlib, wintest) on its include path,
# private unless PUBLIC comes first (a support library of the tests hands them on).
function(kit_internal_headers target)
    set(scope PRIVATE)
    set(libraries ${ARGN})
    if(ARGV1 STREQUAL "PUBLIC")
        set(scope PUBLIC)
        list(REMOVE_AT libraries 0)
    endif()
    foreach(library ${libraries})
        target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/${library})
    endforeach()
endfunction()

# The libraries' targets are tarnel::console, tarnel::screen and tarnel::winlib. A link to the
# bare name console, screen or winlib would be taken for a system library (-lscreen) and fail
# late with a puzzling error; say so at configure time instead.
function(kit_check_library_names dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(libs ${target} LINK_LIBRARIES)
        foreach(old console screen winlib wintest)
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
