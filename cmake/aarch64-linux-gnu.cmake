# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and the
# arm64 GoogleTest (libgtest-dev:arm64). The tests run under qemu-user, and so do the programs
# that the end-to-end and console tests start, on Debian's own arm64 run-time libraries
# (libc6:arm64, libstdc++6:arm64 and libedit2:arm64, which the line editor loads): one C library
# throughout, as the loader must have.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

find_program(VORDIX_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORDIX_QEMU})
