# The WebAssembly build (emscripten): vordix.js and vordix.wasm, a program for Node. Its test runs
# every golden case through it with the golden runner of the native Release build, which the
# test command builds first: the same bytes, status and files as on Linux.
set(VORDIX_NATIVE_GOLDEN_RUNNER "${CMAKE_SOURCE_DIR}/build/release-tests/tests/vordix_e2e_tests"
    CACHE FILEPATH "The native golden runner that runs the cases on the WebAssembly program")
find_program(VORDIX_NODE node REQUIRED)
# Both links take poll() from HandlePoll.js (emscripten's fails on Node's file handles).
set(VORDIX_HANDLE_POLL ${CMAKE_SOURCE_DIR}/src/platform/web/HandlePoll.js)
target_link_options(vordix PRIVATE --js-library ${VORDIX_HANDLE_POLL})
set_property(TARGET vordix APPEND PROPERTY LINK_DEPENDS ${VORDIX_HANDLE_POLL})
enable_testing()
# Node 20's own fetch trips emscripten 3.1.6's start-up code: it is turned off.
add_test(NAME golden_cases_under_node
         COMMAND ${CMAKE_COMMAND} -E env VORDIX_PROGRAM=$<TARGET_FILE:vordix>
                 "VORDIX_PROGRAM_EMULATOR=${VORDIX_NODE}|--no-experimental-fetch"
                 ${VORDIX_NATIVE_GOLDEN_RUNNER})
set_tests_properties(golden_cases_under_node PROPERTIES TIMEOUT 600)

# The page (web/): a second link of the same core for the browser, vordix-web.js and
# vordix-web.wasm, gathered with the page's files, the manual and xterm.js into build/wasm/web/,
# a folder that any static file server serves. The browser link reads the page's terminal
# through Asyncify (its wait for input gives the page its thread back, HandlePoll.js)
# and keeps the session's folder in IndexedDB (IDBFS).
set(VORDIX_PAGE_DIR ${CMAKE_BINARY_DIR}/web)
add_executable(vordix-web ${VORDIX_MAIN_SOURCE})
target_link_libraries(vordix-web PRIVATE vordix_core)
set_target_properties(vordix-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORDIX_PAGE_DIR})
target_link_options(
  vordix-web PRIVATE -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createVordix
  -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['__syscall_poll']" -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  -lidbfs.js --pre-js ${CMAKE_SOURCE_DIR}/web/vordix-pre.js
  --js-library ${VORDIX_HANDLE_POLL})
set_property(TARGET vordix-web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/vordix-pre.js ${VORDIX_HANDLE_POLL})

# The picture beside the page's terminal: vordix-shape's SVG of shape files, from the program's
# codec, as a module of its own (vordix-picture.js and .wasm) that the page asks for its SVG.
add_executable(
  vordix-picture ${CMAKE_SOURCE_DIR}/src/shapetool/web/ShapesSvg.cpp
  ${CMAKE_SOURCE_DIR}/src/shapetool/SvgPicture.cpp ${CMAKE_SOURCE_DIR}/src/shapetool/PlotFrame.cpp
  ${CMAKE_SOURCE_DIR}/src/shapetool/Utf8Text.cpp)
target_link_libraries(vordix-picture PRIVATE vordix_core)
set_target_properties(vordix-picture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORDIX_PAGE_DIR})
target_link_options(
  vordix-picture PRIVATE --no-entry -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createPicture
  -sALLOW_MEMORY_GROWTH=1 "-sEXPORTED_FUNCTIONS=['_ShapesSvg','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']")

# The page's packages from npm, as pinned in web/package-lock.json, installed in the build folder
# (never in the checkout): xterm.js and marked for the page, playwright-core for its test.
find_program(VORDIX_NPM npm REQUIRED)
set(VORDIX_NPM_DIR ${CMAKE_BINARY_DIR}/npm)
add_custom_command(
  OUTPUT ${VORDIX_NPM_DIR}/node_modules/.package-lock.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORDIX_NPM_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/package.json
          ${CMAKE_SOURCE_DIR}/web/package-lock.json ${VORDIX_NPM_DIR}
  COMMAND ${VORDIX_NPM} ci --no-audit --no-fund --ignore-scripts --prefix ${VORDIX_NPM_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/package.json ${CMAKE_SOURCE_DIR}/web/package-lock.json
  COMMENT "npm ci: the page's packages")
file(GLOB VORDIX_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/page.js)
file(GLOB_RECURSE VORDIX_MANUAL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/*.md
     ${CMAKE_SOURCE_DIR}/doc/images/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/page.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORDIX_PAGE_DIR}/xterm ${VORDIX_PAGE_DIR}/manual
  COMMAND ${CMAKE_COMMAND} -E copy ${VORDIX_PAGE_FILES} ${VORDIX_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/doc ${VORDIX_PAGE_DIR}/manual
  COMMAND ${CMAKE_COMMAND} -E copy ${VORDIX_NPM_DIR}/node_modules/xterm/css/xterm.css
          ${VORDIX_NPM_DIR}/node_modules/xterm/lib/xterm.js ${VORDIX_PAGE_DIR}/xterm
  COMMAND ${CMAKE_COMMAND} -E copy ${VORDIX_NPM_DIR}/node_modules/marked/lib/marked.umd.js
          ${VORDIX_PAGE_DIR}/manual
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page.stamp
  DEPENDS ${VORDIX_PAGE_FILES} ${VORDIX_MANUAL_FILES}
          ${VORDIX_NPM_DIR}/node_modules/.package-lock.json
  COMMENT "The page's files into ${VORDIX_PAGE_DIR}")
add_custom_target(vordix-page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.stamp vordix-web vordix-picture)

# The page's test: headless Chromium (Debian's chromium) driven by playwright-core loads the page
# from a local server, types samples/text.in and compares the shape files it offers for download
# with what the native program stores for the same script; its screenshot is kept in
# build/wasm/page-test/.
option(VORDIX_PAGE_TEST "Test the page in headless Chromium" ON)
if(VORDIX_PAGE_TEST)
  find_program(VORDIX_CHROMIUM chromium)
  if(NOT VORDIX_CHROMIUM)
    message(FATAL_ERROR "The page's test needs Chromium (Debian package chromium), "
                        "or -DVORDIX_PAGE_TEST=OFF")
  endif()
  set(VORDIX_NATIVE_PROGRAM "${CMAKE_SOURCE_DIR}/build/release-tests/vordix"
      CACHE FILEPATH "The native program whose stored files the page's must equal")
  add_test(NAME page_in_chromium
           COMMAND ${VORDIX_NODE} ${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs ${VORDIX_PAGE_DIR}
                   ${VORDIX_NATIVE_PROGRAM} ${CMAKE_SOURCE_DIR}/samples/text.in
                   ${CMAKE_BINARY_DIR}/page-test ${VORDIX_NPM_DIR})
  set_tests_properties(page_in_chromium PROPERTIES TIMEOUT 200)
endif()
