#!/usr/bin/env bash
# The Windows ZIP as a user gets it: built by CPack from this build, unpacked into a scratch
# folder, and checked there. It must hold the programs, the manual and the samples; the program
# must load no DLL beside the system's own (it is linked statically); and the unpacked program,
# run under wine on the unpacked samples in a fresh folder, must show and store exactly what the
# golden cases of the samples hold.
#   check-zip.sh CPACK OBJDUMP BUILD_DIR CASES_DIR SCRATCH EMULATOR...
set -euo pipefail
trap 'echo "check-zip: a command failed at line $LINENO" >&2' ERR
cpack=$1 objdump=$2 build=$3 cases=$4 scratch=$5
shift 5
emulator=("$@")
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
  echo "check-zip: $*" >&2
  exit 1
}
# shellcheck source=run-samples.sh
. "$(dirname "$0")/run-samples.sh"

"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
zips=("$scratch"/out/*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one .zip, found: ${zips[*]}"
zip=${zips[0]}
mkdir -p "$scratch/root"
(cd "$scratch/root" && cmake -E tar xf "$zip")
program=$(find "$scratch/root" -name vordix.exe -type f | sed -n 1p)
[ -f "$program" ] || fail "the ZIP holds no vordix.exe"
top=$(dirname "$program")
samples=share/vordix/test
for file in $samples/sample.wri $samples/sample.xyp $samples/sample.svs $samples/text.in \
  share/doc/vordix/index.md; do
  [ -f "$top/$file" ] || fail "the ZIP holds no $file beside vordix.exe"
done

# vordix-shape beside it, and it runs from there.
[ -f "$top/vordix-shape.exe" ] || fail "the ZIP holds no vordix-shape.exe beside vordix.exe"
version=$("${emulator[@]}" "$top/vordix-shape.exe" --version | tr -d '\r')
case $version in
"vordix-shape "[0-9]*) ;;
*) fail "the unpacked vordix-shape.exe answers --version with: $version" ;;
esac

# Only the system's DLLs: everything else is linked in.
for binary in "$top"/*.exe; do
  for dll in $("$objdump" -p "$binary" | awk '/DLL Name:/ {print $3}'); do
    printf '%s\n' "$dll" | grep -qiE '^(kernel32|msvcrt|user32|advapi32|ntdll)\.dll$' ||
      fail "$(basename "$binary") needs $dll, which Windows does not bring"
  done
done

# The unpacked program on the unpacked samples.
run_samples "$cases" "$top/$samples" "$scratch" "${emulator[@]}" "$program"
echo "package $(basename "$zip"): $(cd "$scratch/root" && find . -type f | sort | tr '\n' ' ')"
