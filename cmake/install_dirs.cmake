# Where the installed files go besides GNUInstallDirs' folders: the documents and examples are
# filed under the name of the Debian package that carries them, in every installation alike.
set(KIT_DEV_PACKAGE libtarnel-dev)
set(KIT_RUNTIME_PACKAGE libtarnel${PROJECT_VERSION_MAJOR})
set(KIT_DEV_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KIT_DEV_PACKAGE})
set(KIT_EXAMPLES_DIR ${KIT_DEV_DOC_DIR}/examples)
# Everything installed belongs to the development package but the shared libraries.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME Development)
