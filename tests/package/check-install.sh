#!/usr/bin/env bash
# The program finds its samples and its manual from where it stands: installed into two prefixes
# by `cmake --install --prefix`, and one of them moved elsewhere afterwards, each installed
# program names the folders of its own prefix in --help and --samples, and they exist.
#   check-install.sh CMAKE BUILD_DIR SCRATCH [EMULATOR...]
set -euo pipefail
trap 'echo "check-install: a command failed at line $LINENO" >&2' ERR
cmake=$1 build=$2 scratch=$3
shift 3
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
  echo "check-install: $*" >&2
  exit 1
}
check() { # check PREFIX EMULATOR...: the program installed under PREFIX names PREFIX's folders
  local prefix=$1 help samples manual
  shift
  help=$("$@" "$prefix/bin/vordix" --help)
  samples=$(printf '%s\n' "$help" | sed -n '/are installed in/{n;s/^ *//;p;q}')
  manual=$(printf '%s\n' "$help" | sed -n '/and the manual in/{n;s/^ *//;p;q}')
  [ "$samples" = "$prefix/share/vordix/test" ] || fail "$prefix: --help places the samples in '$samples'"
  [ "$manual" = "$prefix/share/doc/vordix" ] || fail "$prefix: --help places the manual in '$manual'"
  [ "$("$@" "$prefix/bin/vordix" --samples)" = "$samples" ] || fail "$prefix: --samples differs"
  [ -f "$samples/text.in" ] && [ -f "$manual/index.md" ] || fail "$prefix: the folders named are not there"
  echo "$prefix: --help and --samples name the folders of the prefix"
}
for prefix in "$scratch/one" "$scratch/two"; do
  "$cmake" --install "$build" --prefix "$prefix" >/dev/null
  check "$prefix" "$@"
done
mv "$scratch/one" "$scratch/moved"
check "$scratch/moved" "$@"
rm -rf "$scratch/two/share/vordix"
status=0
"$@" "$scratch/two/bin/vordix" --samples >/dev/null 2>"$scratch/err" || status=$?
[ "$status" -eq 3 ] || fail "--samples without samples ends with $status, not 3"
grep -qF "$scratch/two/share/vordix/test" "$scratch/err" || fail "--samples without samples: $(cat "$scratch/err")"
echo "without its samples, --samples ends with 3 and names the folder it looked in"
