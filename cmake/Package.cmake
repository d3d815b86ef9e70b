# make package: a .deb of the installed files, named and versioned from the
# project; its dependencies are read from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemblo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Vemblo developers <vemblo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor, analyser and player of ZX Spectrum tape images")
set(CPACK_PACKAGE_DESCRIPTION
    "Vemblo opens TZX and TAP tape images in two windows side by side, edits their \
blocks, shows their data as dump, BASIC, disassembly or screen, checks, \
compares and plays them. vemblo-cli does the same work in batch and makes \
file manager thumbnails of the tapes' loading screens.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the program draws the computer's characters with: without it the
# main window refuses to start. SDL is opened only when a tape plays, so the
# binaries do not name it and shlibdeps cannot find it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-2.0-0")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
include(CPack)
