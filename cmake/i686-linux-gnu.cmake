# Cross build for 32-bit x86 Linux with Debian's cross compiler (g++-i686-linux-gnu) and the
# i386 GoogleTest (libgtest-dev:i386): no 128-bit integer there, so the extended arithmetic uses
# its product by hand. An x86-64 Linux kernel runs 32-bit x86 programs itself, so the tests run
# through Debian's i386 loader rather than an emulator (qemu-i386 7.2 spins in the child of a
# fork and in some signal tests), on Debian's i386 run-time libraries (libc6:i386,
# libstdc++6:i386 and libedit2:i386, which the line editor loads); the programs that the
# end-to-end and console tests start run through the same loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

find_program(VORDIX_I686_LOADER ld-linux.so.2 PATHS /lib /usr/lib NO_DEFAULT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORDIX_I686_LOADER})
