# How the program links its runtime. VORDIX_STATIC_RUNTIME:
#   cxx   the C++ runtime and libgcc static, the C library shared: most of the start-up time of
#         a shared build goes to loading and relocating libstdc++, and the package still
#         depends on the system's C library
#   full  a fully static program: no shared library at all, the quickest start; the line editor
#         library that the program opens at a terminal (dlopen) must then come from the same C
#         library version as the one linked in
#   off   everything shared
#   auto  (the default) cxx when it links with this toolchain, else off.
# Sanitizer and fuzzing builds link shared whatever the setting: their runtimes need it.
set(VORDIX_STATIC_RUNTIME "auto" CACHE STRING "Static runtime of the program: auto, full, cxx or off")
set_property(CACHE VORDIX_STATIC_RUNTIME PROPERTY STRINGS auto full cxx off)

include(CheckCXXSourceCompiles)

function(vordix_links_with options result)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${options})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
#include <cstdio>
#include <string>
int main() {
  std::string text("linked");
  return std::printf("%s", text.c_str()) < 0;
}
]] ${result})
endfunction()

function(vordix_static_runtime target)
  set(mode ${VORDIX_STATIC_RUNTIME})
  if(VORDIX_SANITIZE OR VORDIX_FUZZ)
    set(mode off)
  endif()
  set(full_options -static)
  # --as-needed: a shared library the program calls nothing from (libm once no extended
  # function of it is left, libdl where dlopen is in the C library) is not loaded at start-up.
  # --gc-sections: the parts of the static C++ runtime the program never reaches are left out,
  # and with them their relocations at start-up.
  set(cxx_options -static-libstdc++ -static-libgcc -Wl,--as-needed -Wl,--gc-sections)
  if(mode STREQUAL "auto")
    vordix_links_with("${cxx_options}" VORDIX_LINKS_STATIC_CXX)
    if(VORDIX_LINKS_STATIC_CXX)
      set(mode cxx)
    else()
      set(mode off)
    endif()
  endif()
  if(mode STREQUAL "full")
    target_link_options(${target} PRIVATE ${full_options})
  elseif(mode STREQUAL "cxx")
    target_link_options(${target} PRIVATE ${cxx_options})
    if(NOT WIN32 AND NOT EMSCRIPTEN)
      # Two parts of the static runtime the program's own (src/platform/posix/StaticRuntime.cpp):
      # its reserve for exceptions from static storage, not from the C library's heap (the calls
      # of malloc, free and realloc in the program and its static runtime are wrapped, those of
      # the shared libraries are not), and no demangler for the message of an exception that
      # nothing catches.
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/posix/StaticRuntime.cpp)
      target_link_options(${target} PRIVATE -Wl,--wrap=malloc -Wl,--wrap=free
                          -Wl,--wrap=realloc -Wl,--wrap=__cxa_demangle)
    endif()
  elseif(NOT mode STREQUAL "off")
    message(FATAL_ERROR "VORDIX_STATIC_RUNTIME is auto, full, cxx or off, not ${mode}")
  endif()
  message(STATUS "${target} links its runtime: ${mode}")
endfunction()
