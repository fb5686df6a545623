# Cross build for 32-bit x86 Linux with Debian's cross compiler (g++-i686-linux-gnu) and the
# i386 GoogleTest (libgtest-dev:i386): no 128-bit integer there, so the extended arithmetic uses
# its product by hand. The tests run under qemu-user, and so do the programs that the
# end-to-end and console tests start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

find_program(VORDIX_QEMU qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORDIX_QEMU} -L /usr/i686-linux-gnu)
