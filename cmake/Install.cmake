# Installing and packaging: both programs, their man pages, the manual and the samples in the
# GNU places. Included last, so that every program target exists. The .deb is built from debian/.

install(TARGETS vordix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The companion program, where this tree builds it.
if(TARGET vordix-shape)
  install(TARGETS vordix-shape RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The samples that the help screen places in "the test directory".
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION ${VORDIX_SAMPLES_INSTALL_DIR})
# The manual: the Markdown pages of doc/.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "man" EXCLUDE PATTERN "images" EXCLUDE)

# The man pages name the installed places; both are made (and linted by the tests), a page is
# installed with its program.
foreach(page vordix vordix-shape)
  configure_file(${CMAKE_SOURCE_DIR}/doc/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  if(TARGET ${page})
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# Shell completion, where bash-completion and zsh look for it.
foreach(program vordix vordix-shape)
  if(TARGET ${program})
    install(FILES ${CMAKE_SOURCE_DIR}/completion/${program}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/completion/_vordix
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
