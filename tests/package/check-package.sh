#!/usr/bin/env bash
# The .deb as a user gets it: built by CPack from this build, unpacked into a scratch root, and
# checked there. Its dependencies must name the package of every shared library the programs
# load; it must hold the programs, the man pages, the manual and the samples; and the installed
# program, run on the installed samples in a fresh folder, must show and store exactly what the
# golden cases of the samples hold.
#   check-package.sh CPACK BUILD_DIR CASES_DIR SCRATCH
set -euo pipefail
trap 'echo "check-package: a command failed at line $LINENO" >&2' ERR
cpack=$1 build=$2 cases=$3 scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
  echo "check-package: $*" >&2
  exit 1
}
# shellcheck source=run-samples.sh
. "$(dirname "$0")/run-samples.sh"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The installed program, and the places its --help names.
program=$(find "$root" -path '*/bin/vordix' -type f | sed -n 1p)
[ -x "$program" ] || fail "the package holds no program bin/vordix"
prefix=${program#"$root"}
prefix=${prefix%/bin/vordix}
help=$("$program" --help)
samples=$(printf '%s\n' "$help" | sed -n '/are installed in/{n;s/^ *//;p;q}')
manual=$(printf '%s\n' "$help" | sed -n '/and the manual in/{n;s/^ *//;p;q}')
[ "$samples" = "$prefix/share/vordix/test" ] || fail "--help places the samples in '$samples'"
[ "$manual" = "$prefix/share/doc/vordix" ] || fail "--help places the manual in '$manual'"

for file in sample.wri sample.xyp sample.svs text.in; do
  [ -f "$root$samples/$file" ] || fail "the sample $file is not in $samples"
done
[ -f "$root$manual/index.md" ] || fail "the manual is not in $manual"
[ -f "$root$prefix/share/man/man1/vordix.1" ] || fail "no man page vordix(1)"
if [ -e "$root$prefix/bin/vordix-shape" ]; then
  [ -f "$root$prefix/share/man/man1/vordix-shape.1" ] || fail "no man page vordix-shape(1)"
fi

# Every shared library a program loads comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package declares no dependencies"
for binary in "$root$prefix"/bin/*; do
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

# The installed program on the installed samples.
run_samples "$cases" "$root$samples" "$scratch" "$program"
echo "package $(basename "$deb"): Depends: $depends"
