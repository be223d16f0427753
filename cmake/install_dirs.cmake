# What is installed, where, and in which component. Nothing is installed unless TARNEL_INSTALL is
# on (the default only where the kit is the project being built): every install rule of the kit
# is behind it.
#
# The components are the Debian packages' split (debian/rules installs each into its own):
#   Runtime      the shared libraries (libtarnel2)
#   Development  headers, static libraries, the .so links, the CMake package, tarnel.pc and
#                tarnel(3) (libtarnel-dev)
#   Tools        the programs, their manual pages, setup and its sample distribution's
#                generator as an example (tarnel-tools)
set(KIT_TOOLS_PACKAGE tarnel-tools)
set(KIT_EXAMPLES_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KIT_TOOLS_PACKAGE}/examples)
# The examples' programs, off the PATH.
set(KIT_EXAMPLES_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tarnel)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME Development)

# A program of the kit, installed with the tools: in bin/, or in DESTINATION.
function(kit_install_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION" "")
    if(NOT arg_DESTINATION)
        set(arg_DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
    if(TARNEL_INSTALL)
        install(TARGETS ${target} RUNTIME DESTINATION ${arg_DESTINATION} COMPONENT Tools)
    endif()
endfunction()
