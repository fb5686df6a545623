# Cross build for 64-bit IBM Z Linux (s390x, big-endian) with Debian's cross compiler
# (g++-s390x-linux-gnu) and the s390x GoogleTest (libgtest-dev:s390x). The tests run under
# qemu-user, and so do the programs that the end-to-end and console tests start. Their C and C++
# libraries are Debian's cross run-time packages (libc6-s390x-cross, libstdc++6-s390x-cross,
# which the cross compiler brings) under /usr/s390x-linux-gnu, the emulator's root; Debian's
# s390x libedit2 and the libraries it needs are unpacked beside them into VORDIX_S390X_RUNTIME by
# tools/test-all.sh (the multiarch libc6:s390x cannot be installed where the host's libc6 has a
# security update that s390x has not), with a big-endian build of the C.UTF-8 locale (the host's
# locale files are little-endian).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)

set(VORDIX_S390X_RUNTIME /opt/vordix-s390x CACHE PATH "Unpacked s390x libedit2 and its libraries")
find_program(VORDIX_QEMU qemu-s390x REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORDIX_QEMU} -L /usr/s390x-linux-gnu
    -E LD_LIBRARY_PATH=${VORDIX_S390X_RUNTIME}/usr/lib/s390x-linux-gnu:${VORDIX_S390X_RUNTIME}/lib/s390x-linux-gnu
    -E LOCPATH=${VORDIX_S390X_RUNTIME}/locale)
