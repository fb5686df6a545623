#!/usr/bin/env bash
# The .deb as Debian builds it: the source package debian/ built with dpkg-buildpackage from a
# copy of the tree, checked by lintian (no error, no warning), unpacked into a scratch root and
# checked there. It installs under /usr; its dependencies, found by dpkg-shlibdeps, must name the
# package of every shared library the programs load; it holds the programs, their compressed man
# pages, the manual, the samples, the copyright and the changelog and no empty folder; and the
# unpacked program, run on the unpacked samples in a fresh folder, must name them in --help and
# --samples, and show and store exactly what the golden cases of the samples hold.
#   check-package.sh SOURCE_DIR CASES_DIR SCRATCH
set -euo pipefail
trap 'echo "check-package: a command failed at line $LINENO" >&2' ERR
source=$1 cases=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/vordix"
fail() {
  echo "check-package: $*" >&2
  exit 1
}
# shellcheck source=run-samples.sh
. "$(dirname "$0")/run-samples.sh"

# A copy of the tree without its builds: dpkg-buildpackage writes into the tree and beside it.
tar -C "$source" --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . |
  tar -C "$scratch/vordix" -xf -
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
(cd "$scratch/vordix" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b) \
  >"$scratch/build.log" 2>&1 || { tail -n 40 "$scratch/build.log"; fail "dpkg-buildpackage failed"; }
deb=$(ls "$scratch"/vordix_*.deb)
[ -f "$deb" ] || fail "dpkg-buildpackage made no vordix_*.deb"

lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian found errors or warnings"; }
! grep -E '^[EW]: ' "$scratch/lintian.log" || fail "lintian found errors or warnings"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/vordix
[ -x "$program" ] || fail "the package holds no usr/bin/vordix"
[ -z "$(find "$root" -path "$root/usr" -prune -o -mindepth 1 -print)" ] ||
  fail "the package installs outside /usr: $(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)"
empty=$(find "$root" -type d -empty)
[ -z "$empty" ] || fail "the package installs empty folders: $empty"
for file in share/doc/vordix/copyright share/doc/vordix/changelog.gz share/doc/vordix/index.md \
  share/man/man1/vordix.1.gz share/bash-completion/completions/vordix; do
  [ -f "$root/usr/$file" ] || fail "the package holds no usr/$file"
done
if [ -e "$root/usr/bin/vordix-shape" ]; then
  [ -f "$root/usr/share/man/man1/vordix-shape.1.gz" ] || fail "no man page vordix-shape(1)"
  [ -f "$root/usr/share/bash-completion/completions/vordix-shape" ] || fail "no completion of vordix-shape"
fi
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/vordix/copyright" || fail "the copyright file is not in the DEP-5 format"
[ "$(dpkg-deb -f "$deb" Recommends)" = libedit2 ] || fail "libedit2 is not recommended"

# The unpacked program finds its samples and its manual where it stands.
help=$("$program" --help)
samples=$(printf '%s\n' "$help" | sed -n '/are installed in/{n;s/^ *//;p;q}')
manual=$(printf '%s\n' "$help" | sed -n '/and the manual in/{n;s/^ *//;p;q}')
[ "$samples" = "$root/usr/share/vordix/test" ] || fail "--help places the samples in '$samples'"
[ "$manual" = "$root/usr/share/doc/vordix" ] || fail "--help places the manual in '$manual'"
[ "$("$program" --samples)" = "$samples" ] || fail "--samples prints '$("$program" --samples)'"
for file in sample.wri sample.xyp sample.svs text.in; do
  [ -f "$samples/$file" ] || fail "the sample $file is not in $samples"
done

# Every shared library a program loads comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package declares no dependencies"
for binary in "$root"/usr/bin/*; do
  for library in $(objdump -p "$binary" | awk '/NEEDED/ {print $2}'); do
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found {print $NF; found = 1}')
    [ -n "$path" ] || fail "$library of $(basename "$binary") is not installed here"
    package=""
    # The library as the loader finds it, under /usr (merged folders), or the file it links to.
    for candidate in "$path" "/usr$path" "$(readlink -f "$path")"; do
      [ -n "$package" ] || package=$( (dpkg -S "$candidate" 2>/dev/null || true) | sed -n 1p | cut -d: -f1)
    done
    [ -n "$package" ] || fail "no package holds $path"
    printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$package" ||
      fail "$library of $(basename "$binary") comes from $package, which Depends lacks: $depends"
  done
done

# The unpacked program on the unpacked samples.
run_samples "$cases" "$samples" "$scratch" "$program"
echo "package $(basename "$deb"): Depends: $depends; lintian: no error, no warning"
