# Installing and packaging: both programs, their man pages, the manual and the samples in the
# GNU places, and a .deb built by CPack. Included last, so that every program target exists.

install(TARGETS vordix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The companion program, where this tree builds it.
if(TARGET vordix-shape)
  install(TARGETS vordix-shape RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The samples that the help screen places in "the test directory".
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION ${VORDIX_SAMPLES_INSTALL_DIR})
# The manual: the Markdown pages of doc/.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "man" EXCLUDE)

# The man pages name the installed places; both are made (and linted by the tests), a page is
# installed with its program.
foreach(page vordix vordix-shape)
  configure_file(${CMAKE_SOURCE_DIR}/doc/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  if(TARGET ${page})
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vordix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "vordix keeps the data and enhancement points of two planar shapes, lets you type, list, "
    "edit and scale them from a one-letter command prompt, stores each shape as a 1536-byte "
    "shape file and imports points from .wri, .xyp and .svs texts. Keyboard scripts can be "
    "replayed on standard input.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "vordix developers <vordix@example.org>")
# The package installs where the programs were built to look (the paths of --help and the
# man pages).
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The dependencies are those of the built programs, found by dpkg-shlibdeps. The line editor is
# loaded only at a terminal, and the program reads a terminal without it too: recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libedit2")
include(CPack)
