#!/usr/bin/env bash
# The program's own work, counted instead of timed: the instructions run in user space (callgrind,
# valgrind's instruction counter) for the .xyp, .svs and .wri imports of generated texts at two
# sizes and for the start-up to the first prompt with "Z" piped in, each beside the minimal C
# program of bench/run-imports.sh doing the same work, in one run. An instruction count does not
# move with the machine's load, and it leaves out the kernel's part (most of an import's time is
# the file system's), so what it compares is the work of the two programs themselves. The system
# calls of each run are counted with strace -f -c where strace is installed.
#
#   cmake --workflow --preset bench && bench/count-instructions.sh
#
# Environment: SIZES ("2000 20000", the records of each text), VORDIX (the program,
# build/bench/vordix), CC (cc), KEEP=1 keeps the work folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${VORDIX:-$root/build/bench/vordix}
sizes=${SIZES:-2000 20000}
cc=${CC:-cc}

if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is needed (Debian package valgrind)" >&2
  exit 1
fi
usesStrace=0
command -v strace >/dev/null 2>&1 && usesStrace=1

# shellcheck source=bench/whole-runs.sh
. "$here/whole-runs.sh"
start_whole_runs count

# instructions of one run: folder command... (standard input from keys, output to a file, the
# shape files of an earlier run removed first)
instructions() {
  local folder=$1
  shift
  rm -f -- "$folder"/*.SHP
  (cd "$folder" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$@" <keys >out.txt 2>"$work/valgrind.txt")
  awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}

# system calls of one run, "-" without strace: folder command...
system_calls() {
  local folder=$1
  shift
  if [ "$usesStrace" = 0 ]; then
    echo -
    return
  fi
  rm -f -- "$folder"/*.SHP
  (cd "$folder" && strace -f -c -o "$work/strace.txt" "$@" <keys >out.txt)
  awk '$NF == "total" { print ($4 ~ /^[0-9]+$/ ? $4 : $3) }' "$work/strace.txt"
}

per() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a / b }'; }

echo "vordix instruction counts (callgrind, user space only; system calls: strace -f -c)"
echo "program: $program ($(stat -c %s "$program") bytes)"
printf '%-9s %8s %14s %14s %11s %9s %7s %13s\n' import records vordix C vordix/rec C/rec ratio \
  "calls v/C"
for kind in xyp svs wri; do
  for records in $sizes; do
    folder=$work/$kind-$records
    make_import_case "$kind" "$records" "$folder"
    ours=$(instructions "$folder" "$program")
    theirs=$(instructions "$folder" "$work/import-files" "$kind" "big.$kind")
    files=$(find "$folder" -name '*.SHP' -size 1536c | wc -l)
    if [ "$files" != "$records" ]; then
      echo ".$kind, $records records: the program wrote $files shape files" >&2
      exit 1
    fi
    callsOurs=$(system_calls "$folder" "$program")
    callsTheirs=$(system_calls "$folder" "$work/import-files" "$kind" "big.$kind")
    printf '%-9s %8s %14s %14s %11s %9s %7s %13s\n' ".$kind" "$records" "$ours" "$theirs" \
      "$(per "$ours" "$records")" "$(per "$theirs" "$records")" "$(ratio "$ours" "$theirs")" \
      "$callsOurs/$callsTheirs"
  done
done

folder=$work/start
make_start_case "$program" "$folder" "$work/print-screen"
ours=$(instructions "$folder" "$program")
theirs=$(instructions "$folder" "$work/print-screen")
callsOurs=$(system_calls "$folder" "$program")
callsTheirs=$(system_calls "$folder" "$work/print-screen")
printf '%-9s %8s %14s %14s %11s %9s %7s %13s\n' start-up - "$ours" "$theirs" - - \
  "$(ratio "$ours" "$theirs")" "$callsOurs/$callsTheirs"
