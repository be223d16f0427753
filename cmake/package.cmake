# What `cmake --install` adds beside the libraries and headers: the CMake package (targets,
# config and version file), the pkg-config file, and the Debian package CPack builds from it all.
include(CMakePackageConfigHelpers)

set(KIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarnel)
install(EXPORT tarnel-targets NAMESPACE tarnel:: DESTINATION ${KIT_CMAKE_DIR}
        FILE tarnel-targets.cmake)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tarnel-config.cmake.in
    ${PROJECT_BINARY_DIR}/tarnel-config.cmake INSTALL_DESTINATION ${KIT_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tarnel-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tarnel-config.cmake ${PROJECT_BINARY_DIR}/tarnel-config-version.cmake
        DESTINATION ${KIT_CMAKE_DIR})

# libtinfo and libutf8proc are named by their link flags only: its compile definitions (tinfo.pc's Cflags, which
# Requires would pass on) are the kit's own business. Static libraries need it on every link,
# shared ones carry it themselves.
set(tinfo_flags "")
foreach(library ${TINFO_LIBRARIES} ${UTF8PROC_LIBRARIES})
    string(APPEND tinfo_flags " -l${library}")
endforeach()
if(BUILD_SHARED_LIBS)
    set(KIT_PC_LIBS "")
    set(KIT_PC_LIBS_PRIVATE "${tinfo_flags}")
else()
    set(KIT_PC_LIBS "${tinfo_flags}")
    set(KIT_PC_LIBS_PRIVATE "")
endif()

# The prefix is known only when installing (`cmake --install --prefix`, CPack's /usr), so the
# file is written then; the placeholder survives this first pass for that.
set(KIT_PC_PREFIX "@KIT_PC_PREFIX@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnel.pc.in ${PROJECT_BINARY_DIR}/tarnel.pc.in @ONLY)
install(CODE "
    set(KIT_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/tarnel.pc.in\" \"${PROJECT_BINARY_DIR}/tarnel.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/tarnel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The documents every package carries (Debian's copyright and changelog) and the examples.
set(changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${changelog}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
set(packages ${KIT_DEV_PACKAGE})
if(BUILD_SHARED_LIBS)
    list(APPEND packages ${KIT_RUNTIME_PACKAGE})
endif()
foreach(package ${packages})
    set(component Development)
    if(package STREQUAL KIT_RUNTIME_PACKAGE)
        set(component Runtime)
    endif()
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${changelog}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

# Debian packages: libtarnel-dev has everything but the shared libraries, which are in
# libtarnel1 where they are built. Programs on the PATH: kread alone; setup is an example.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VENDOR "Tarnel")
set(CPACK_PACKAGE_CONTACT "Tarnel kit developers <kit@tarnel.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarnel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Each package's description below starts with its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${KIT_DEV_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# Linking against the kit needs libtinfo.so and libutf8proc.so, which come with libncurses-dev
# and libutf8proc-dev.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libncurses-dev, libutf8proc-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "text-mode window kit for 80x25 terminal screens (development)
Modal windows and controls (push buttons, check boxes, radio buttons, frames,
input lines, list boxes, a notice) over a screen layer that keeps an 80x25
colour text screen in memory and mirrors it to the terminal through terminfo.

This package has the headers, the static libraries, the CMake package, the
pkg-config file, the manual pages, the key-code viewer kread, and the
installer setup with its sample distribution as an example.")
if(BUILD_SHARED_LIBS)
    list(APPEND CPACK_COMPONENTS_ALL Runtime)
    set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
    set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${KIT_RUNTIME_PACKAGE})
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
    # The shlibs file, and the trigger that runs ldconfig.
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
    set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "text-mode window kit for 80x25 terminal screens (shared libraries)
Modal windows and controls (push buttons, check boxes, radio buttons, frames,
input lines, list boxes, a notice) over a screen layer that keeps an 80x25
colour text screen in memory and mirrors it to the terminal through terminfo.

This package has the shared libraries: the console layer, the screen layer,
the window library and the headless runner for tests of dialogs.")
endif()
# CPack's settings are global: a project that adds the kit with add_subdirectory keeps its own.
if(kit_top_level)
    include(CPack)
endif()
