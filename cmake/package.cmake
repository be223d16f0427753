# What `cmake --install` adds beside the libraries and headers: the CMake package (targets,
# config and version file), the pkg-config file, and the Debian package CPack builds from it all.
include(CMakePackageConfigHelpers)

set(KIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarnel)
install(EXPORT tarnel-targets NAMESPACE tarnel:: DESTINATION ${KIT_CMAKE_DIR}
        FILE tarnel-targets.cmake)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tarnel-config.cmake.in
    ${CMAKE_BINARY_DIR}/tarnel-config.cmake INSTALL_DESTINATION ${KIT_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/tarnel-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/tarnel-config.cmake ${CMAKE_BINARY_DIR}/tarnel-config-version.cmake
        DESTINATION ${KIT_CMAKE_DIR})

# libtinfo is named by its link flags only: its compile definitions (tinfo.pc's Cflags, which
# Requires would pass on) are the kit's own business. Static libraries need it on every link,
# shared ones carry it themselves.
set(tinfo_flags "")
foreach(library ${TINFO_LIBRARIES})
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
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnel.pc.in ${CMAKE_BINARY_DIR}/tarnel.pc.in @ONLY)
install(CODE "
    set(KIT_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${CMAKE_BINARY_DIR}/tarnel.pc.in\" \"${CMAKE_BINARY_DIR}/tarnel.pc\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/tarnel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VENDOR "Tarnel")
set(CPACK_PACKAGE_CONTACT "Tarnel kit developers <kit@tarnel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Static libraries and headers of a text-mode window kit (modal \
windows, controls, an in-memory 80x25 screen shown on the terminal through terminfo), with \
the setup installer and the kread key-code viewer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# setup and kread need the C library and libtinfo (found by dpkg-shlibdeps); linking against the
# static libraries needs libtinfo.so and tinfo.pc, which come with libncurses-dev.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncurses-dev, pkg-config")
include(CPack)
