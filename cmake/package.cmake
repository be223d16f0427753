# What `cmake --install` adds beside the libraries and headers: the CMake package (targets,
# config and version file) and the pkg-config file, all with the development files. (The Debian
# packages are built from debian/.)
if(NOT TARNEL_INSTALL)
    return()
endif()
include(CMakePackageConfigHelpers)

set(KIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarnel)
install(EXPORT tarnel-targets NAMESPACE tarnel:: DESTINATION ${KIT_CMAKE_DIR}
        FILE tarnel-targets.cmake COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tarnel-config.cmake.in
    ${PROJECT_BINARY_DIR}/tarnel-config.cmake INSTALL_DESTINATION ${KIT_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tarnel-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tarnel-config.cmake ${PROJECT_BINARY_DIR}/tarnel-config-version.cmake
        DESTINATION ${KIT_CMAKE_DIR} COMPONENT Development)

# libtinfo and libutf8proc are named by their link flags only: their compile definitions
# (tinfo.pc's Cflags, which Requires would pass on) are the kit's own business. Static libraries
# need them on every link, shared ones carry them themselves.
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

# The prefix is known only when installing (`cmake --install --prefix`, the Debian build's /usr), so the
# file is written then; the placeholder survives this first pass for that.
set(KIT_PC_PREFIX "@KIT_PC_PREFIX@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnel.pc.in ${PROJECT_BINARY_DIR}/tarnel.pc.in @ONLY)
install(CODE "
    set(KIT_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/tarnel.pc.in\" \"${PROJECT_BINARY_DIR}/tarnel.pc\" @ONLY)"
    COMPONENT Development)
install(FILES ${PROJECT_BINARY_DIR}/tarnel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
