# Installing and packaging on Windows: one folder as a ZIP built by CPack, the programs at its
# top, the samples and the manual in the places --help names (share/vordix/test and
# share/doc/vordix, beside the programs). Included last, so that every program target exists.

install(TARGETS vordix RUNTIME DESTINATION .)
if(TARGET vordix-shape)
  install(TARGETS vordix-shape RUNTIME DESTINATION .)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION ${VORDIX_SAMPLES_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/ DESTINATION ${VORDIX_DOC_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "man" EXCLUDE PATTERN "images" EXCLUDE)

# The man pages are made (and linted by the tests) as on Linux; Windows has no place for them.
foreach(page vordix vordix-shape)
  configure_file(${CMAKE_SOURCE_DIR}/doc/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vordix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
