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
#
# Static libraries are position-independent, so a user can link them into a shared object of
# their own. With BUILD_SHARED_LIBS=ON each library is also built shared (libtarnel_<name>.so.2,
# the SONAME carries the major version): the shared ones are what the CMake package and tarnel.pc
# hand to users, exported as tarnel::<name>, with the static ones beside them as
# tarnel::<name>_static. Inside the tree tarnel::<name> is always the static library: the tests
# reach internals the shared one does not export, and setup and kread stay single files.
#
# Only the public interface is exported: everything is compiled with hidden visibility, and the
# public headers declare their contents with default visibility (#pragma GCC visibility); what
# the compiler instantiates from the standard library's headers stays local (exports.map). A
# shared library's calls to its own functions bind to them (-Bsymbolic-functions), so a program
# that defines a function of the same name replaces nothing inside the kit.
#
# The tree is built as C++20 (CMAKE_CXX_STANDARD, the one setting); the installed headers need
# only C++11 (the consumer test compiles each of them so), and that is all an installed target
# asks of its user.
set(KIT_USER_CXX_STANDARD 11)

function(kit_library target export_name)
    add_library(tarnel::${export_name} ALIAS ${target})
    kit_warnings(${target})
    if(BUILD_SHARED_LIBS)
        set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name}_static)
    else()
        set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
    endif()
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target}
        PUBLIC
            $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
            $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include/tarnel>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tarnel/compat>
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_features(${target} INTERFACE
                            $<INSTALL_INTERFACE:cxx_std_${KIT_USER_CXX_STANDARD}>)
    if(TARNEL_INSTALL)
        install(TARGETS ${target} EXPORT tarnel-targets
                ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
    endif()
    set_property(GLOBAL APPEND PROPERTY KIT_LIBRARIES ${export_name})
    if(BUILD_SHARED_LIBS)
        # At the end of the folder, once the library's links and include folders are all set.
        # (EVAL, as a deferred call would read the variables only when it runs.)
        cmake_language(EVAL CODE
            "cmake_language(DEFER CALL kit_shared_twin [[${target}]] [[${export_name}]])")
    endif()
endfunction()

# The shared library built from the same sources, flags and links as the static `target`; links
# to other kit libraries become links to their shared ones.
function(kit_shared_twin target export_name)
    set(shared ${target}_shared)
    get_target_property(sources ${target} SOURCES)
    add_library(${shared} SHARED ${sources})
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_OPTIONS
            COMPILE_DEFINITIONS INTERFACE_COMPILE_FEATURES)
        get_target_property(value ${target} ${property})
        if(value)
            set_property(TARGET ${shared} PROPERTY ${property} "${value}")
        endif()
    endforeach()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        set(mapped "")
        foreach(link ${links})
            if(link MATCHES "^\\$<LINK_ONLY:")
                continue()  # a static library's private link; the shared one links it itself
            endif()
            string(REGEX REPLACE "^tarnel::(.*)$" "tarnel_\\1_shared" link "${link}")
            list(APPEND mapped "${link}")
        endforeach()
        set_property(TARGET ${shared} PROPERTY ${property} "${mapped}")
    endforeach()
    set_target_properties(${shared} PROPERTIES OUTPUT_NAME ${target} EXPORT_NAME ${export_name}
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # Every symbol resolved at link time: a hidden one that another kit library calls fails here.
    target_link_options(${shared} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic-functions
                        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
    set_property(TARGET ${shared} APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    # Built as installed, without a RUNPATH to the build tree (nothing in the tree runs with the
    # shared libraries), so the build folder's path leaves no trace in them or in their Build IDs.
    set_target_properties(${shared} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    if(TARNEL_INSTALL)
        install(TARGETS ${shared} EXPORT tarnel-targets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                NAMELINK_COMPONENT Development)
    endif()
endfunction()

# tarnel::tarnel, for users who want every library: the shared ones where they are built.
function(kit_umbrella_library)
    get_property(libraries GLOBAL PROPERTY KIT_LIBRARIES)
    add_library(tarnel_umbrella INTERFACE)
    add_library(tarnel::tarnel ALIAS tarnel_umbrella)
    set_target_properties(tarnel_umbrella PROPERTIES EXPORT_NAME tarnel)
    foreach(name ${libraries})
        if(BUILD_SHARED_LIBS)
            target_link_libraries(tarnel_umbrella INTERFACE tarnel_${name}_shared)
        else()
            target_link_libraries(tarnel_umbrella INTERFACE tarnel::${name})
        endif()
    endforeach()
    if(TARNEL_INSTALL)
        install(TARGETS tarnel_umbrella EXPORT tarnel-targets COMPONENT Development)
    endif()
endfunction()

# The headers a user of the kit includes (given relative to include/tarnel/); COMPAT names those
# also reachable by their bare name, as before the tarnel/ prefix.
function(kit_public_headers)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "COMPAT")
    if(NOT TARNEL_INSTALL)
        return()
    endif()
    foreach(header ${arg_UNPARSED_ARGUMENTS})
        install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/include/tarnel/${header}
                DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel COMPONENT Development)
    endforeach()
    foreach(header ${arg_COMPAT})
        set(forward ${PROJECT_BINARY_DIR}/include-compat/${header})
        file(CONFIGURE OUTPUT ${forward} CONTENT
             "// #include \"${header}\" as before: the header is <tarnel/${header}>.\n#pragma once\n\n#include \"../${header}\"\n")
        install(FILES ${forward} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel/compat
                COMPONENT Development)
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
        target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/${library})
    endforeach()
endfunction()
