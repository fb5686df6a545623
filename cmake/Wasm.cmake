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
