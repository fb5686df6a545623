#!/usr/bin/env bash
# The test command: installs on Debian whatever the tests need and is missing (doc/test-setup.md
# says what each package is for), then runs every workflow. With as many build and test jobs as
# there are cores, unless CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say otherwise.
#   tools/test-all.sh            set up, then run every workflow
#   tools/test-all.sh --setup    set up only
set -euo pipefail
cd "$(dirname "$0")/.."

missing=() foreign=()
need() { # need PACKAGE TEST...: PACKAGE is missing unless the test holds
  local package=$1
  shift
  "$@" >/dev/null 2>&1 || missing+=("$package")
}
have() { command -v "$1"; }
exists() { [ -f "$1" ]; }
python_module() { /usr/bin/python3 -c "import $1"; }
need_foreign() { # need_foreign PACKAGE:ARCH FILE: a package of another architecture of dpkg
  [ -f "$2" ] || { missing+=("$1"); foreign+=("${1#*:}"); }
}

need g++ have g++
need cmake have cmake
need libgtest-dev exists /usr/include/gtest/gtest.h
need libedit-dev exists /usr/include/histedit.h
need libcli11-dev exists /usr/include/CLI/CLI.hpp
need nlohmann-json3-dev exists /usr/include/nlohmann/json.hpp
need clang have clang++
need libclang-rt-dev compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a'
need clang-format have clang-format
need mandoc have mandoc
need zsh have zsh
need python3 exists /usr/bin/python3
need librsvg2-bin have rsvg-convert
need python3-ezdxf python_module ezdxf
need python3-pil python_module PIL
need dpkg-dev have dpkg-buildpackage
need debhelper have dh
need lintian have lintian
need binutils have objdump
need libc++-dev compgen -G '/usr/lib/llvm-*/lib/libc++.so'
need libc++abi-dev compgen -G '/usr/lib/llvm-*/lib/libc++abi.so'
need g++-aarch64-linux-gnu have aarch64-linux-gnu-g++
need g++-i686-linux-gnu have i686-linux-gnu-g++
need g++-s390x-linux-gnu have s390x-linux-gnu-g++
need qemu-user have qemu-s390x
need locales exists /usr/share/i18n/charmaps/UTF-8.gz
for arch in arm64:aarch64-linux-gnu i386:i386-linux-gnu s390x:s390x-linux-gnu; do
  need_foreign "libgtest-dev:${arch%%:*}" "/usr/lib/${arch#*:}/libgtest.a"
done
for arch in arm64:aarch64-linux-gnu i386:i386-linux-gnu; do
  need_foreign "libstdc++6:${arch%%:*}" "/usr/lib/${arch#*:}/libstdc++.so.6"
  need_foreign "libedit2:${arch%%:*}" "/usr/lib/${arch#*:}/libedit.so.2"
done
need g++-mingw-w64-x86-64-posix have x86_64-w64-mingw32-g++-posix
need wine64 test -x /usr/lib/wine/wine64 -a -x /usr/lib/wine/wineserver
need googletest exists /usr/src/googletest/CMakeLists.txt
# The wasm workflow: emscripten (its em++ needs acorn), Node to run the program and the page's
# test, npm for the page's pinned packages and Chromium for its test.
need emscripten have em++
need node-acorn exists /usr/share/nodejs/acorn/package.json
need nodejs have node
need npm have npm
need chromium have chromium

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  for arch in $(printf '%s\n' "${foreign[@]}" | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
  done
  echo "test-all: installing ${missing[*]}"
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The s390x line editor and what it links, unpacked where cmake/s390x-linux-gnu.cmake has the
# emulator look, and a big-endian C.UTF-8 locale: Debian's multiarch libc6:s390x, which
# libedit2:s390x depends on, cannot be installed beside a host libc6 whose security update s390x
# did not get.
s390x_runtime=/opt/vordix-s390x
if [ ! -f "$s390x_runtime/usr/lib/s390x-linux-gnu/libedit.so.2" ] ||
  [ ! -f "$s390x_runtime/locale/C.UTF-8/LC_CTYPE" ]; then
  download=$(mktemp -d)
  chmod 755 "$download"
  (cd "$download" && apt-get download libedit2:s390x libbsd0:s390x libmd0:s390x libtinfo6:s390x)
  $sudo mkdir -p "$s390x_runtime"
  for deb in "$download"/*.deb; do $sudo dpkg-deb -x "$deb" "$s390x_runtime"; done
  rm -rf "$download"
  $sudo mkdir -p "$s390x_runtime/locale"
  $sudo localedef --big-endian -c -i C -f UTF-8 "$s390x_runtime/locale/C.UTF-8"
fi
[ "${1:-}" = --setup ] && exit 0

export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
for workflow in release sanitize fuzz libcxx aarch64 s390x i686 windows wasm; do
  echo "=== workflow $workflow"
  cmake --workflow --preset "$workflow"
done
