#!/usr/bin/env bash
# Whole runs of the program beside minimal C programs doing the same work, side by side in one
# run: the .xyp, .svs and .wri imports of generated texts (20,000 records by default, each
# writing its 1536-byte shape file) against a C program that reads the same text with strtod and
# writes the same files, and the start-up to the first prompt with "Z" piped in against a C
# program that prints the same screen. Times are medians, with hyperfine when it is installed
# (else the C timing loop in c/timerun.c, which runs the two programs in turns); output goes to
# a file. The start-up runs through
# hyperfine only where it can feed the standard input without a shell (--input, hyperfine 1.16
# and later): a shell's own start would be most of a run of a millisecond. Peak memory is the
# largest resident size of a run.
#
#   cmake --workflow --preset bench && bench/run-imports.sh
#
# The .xyp import is also timed again over the files of the run before, and under eatmydata
# where it is installed (Debian package eatmydata), which leaves out the flush of each store.
#
# Environment: RECORDS (20000), RUNS (10 for the imports; the start-up runs 20 times as many),
# VORDIX (the program, build/bench/vordix), CC (cc), TIMER=loop (the timing loop even where
# hyperfine is installed), KEEP=1 keeps the work folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${VORDIX:-$root/build/bench/vordix}
records=${RECORDS:-20000}
runs=${RUNS:-10}
startRuns=$((runs * 20))
cc=${CC:-cc}

# shellcheck source=bench/whole-runs.sh
. "$here/whole-runs.sh"
start_whole_runs bench
"$cc" -O2 -o "$work/timerun" "$here/c/timerun.c"

usesHyperfine=0
if [ "${TIMER:-}" != loop ] && command -v hyperfine >/dev/null 2>&1; then usesHyperfine=1; fi
startWithHyperfine=0
if [ "$usesHyperfine" = 1 ] && hyperfine --help | grep -q -- '--input'; then startWithHyperfine=1; fi

# median milliseconds of: import|start folder input output runs command...
# (*.SHP removed before each run)
median_ms() {
  local what=$1 folder=$2 input=$3 output=$4 count=$5
  shift 5
  if [ "$usesHyperfine" = 1 ] && [ "$what" = import ]; then
    local quoted
    quoted=$(printf '%q ' "$@")
    (cd "$folder" && hyperfine --style none --warmup 3 --runs "$count" \
      --prepare 'rm -f -- *.SHP' --export-json "$work/last.json" \
      "$quoted < $input > $output" >/dev/null)
    grep -o '"median": *[0-9.e+-]*' "$work/last.json" | head -1 |
      awk '{ printf "%.3f", $2 * 1000 }'
  elif [ "$startWithHyperfine" = 1 ] && [ "$what" = start ]; then
    (cd "$folder" && hyperfine --style none -N --warmup 20 --runs "$count" --input "$input" \
      --output "$output" --export-json "$work/last.json" "$(printf '%q ' "$@")" >/dev/null)
    grep -o '"median": *[0-9.e+-]*' "$work/last.json" | head -1 |
      awk '{ printf "%.3f", $2 * 1000 }'
  else
    (cd "$folder" && "$work/timerun" "$count" "$input" "$output" 'rm -f -- *.SHP' "$@") |
      awk '{ printf "%.3f", $1 }'
  fi
}

# The medians of our program and of the C program, "ours theirs":
#   import|start folder runs our command... --versus their command...
# The timing loop runs the two in turns, so that a change in the machine's load falls on both.
pair_ms() {
  local what=$1 folder=$2 count=$3
  shift 3
  local ours=() theirs=() side=ours arg
  for arg in "$@"; do
    if [ "$arg" = --versus ]; then
      side=theirs
    elif [ "$side" = ours ]; then
      ours+=("$arg")
    else
      theirs+=("$arg")
    fi
  done
  if { [ "$usesHyperfine" = 1 ] && [ "$what" = import ]; } ||
    { [ "$startWithHyperfine" = 1 ] && [ "$what" = start ]; }; then
    echo "$(median_ms "$what" "$folder" keys out.txt "$count" "${ours[@]}")" \
      "$(median_ms "$what" "$folder" keys out-c.txt "$count" "${theirs[@]}")"
  else
    (cd "$folder" && "$work/timerun" "$count" keys out.txt 'rm -f -- *.SHP' "${ours[@]}" \
      --versus "${theirs[@]}") | awk '{ printf "%.3f ", $1 } END { print "" }'
  fi
}

# peak resident memory in KiB of one run
peak_kib() {
  local folder=$1 input=$2 output=$3
  shift 3
  (cd "$folder" && "$work/timerun" 1 "$input" "$output" 'rm -f -- *.SHP' "$@") |
    awk '{ print $3 }'
}

mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

imports="timing loop"
[ "$usesHyperfine" = 1 ] && imports=hyperfine
start="timing loop"
[ "$startWithHyperfine" = 1 ] && start=hyperfine
echo "vordix whole-run benchmark: $records records, median of $runs runs" \
  "(imports: $imports, start-up: $start)"
echo "program: $program ($(stat -c %s "$program") bytes)"
# C-ms: the C program writing each new name in place (a kill can leave a cut file under it);
# whole-ms: the same program making each new name appear only whole, as the program's stores do
# (a file without a name, linked to the name once written: Linux), the floor of the same work.
# Each ratio comes from a pair of its own, the two programs taking turns.
printf '%-9s %10s %12s %10s %7s %10s %7s %9s\n' import text vordix-ms C-ms ratio whole-ms ratio peak
for kind in xyp svs wri; do
  folder=$work/$kind
  make_import_case "$kind" "$records" "$folder"
  make_import_case "$kind" "$((records / 2))" "$folder-half"
  read -r ours theirs < <(pair_ms import "$folder" "$runs" "$program" \
    --versus "$work/import-files" "$kind" "big.$kind")
  read -r oursAgain whole < <(pair_ms import "$folder" "$runs" "$program" \
    --versus "$work/import-files" "$kind" "big.$kind" whole)
  half=$(median_ms import "$folder-half" keys out.txt "$runs" "$program")
  peak=$(peak_kib "$folder" keys out.txt "$program")
  files=$(find "$folder" -name '*.SHP' -size 1536c | wc -l)
  bytes=$(stat -c %s "$folder/big.$kind")
  printf '%-9s %7.1f MB %12s %10s %7s %10s %7s %9s   (%s files; half the records: %s ms, %sx)\n' \
    ".$kind" "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" "$ours" "$theirs" \
    "$(ratio "$ours" "$theirs")" "$whole" "$(ratio "$oursAgain" "$whole")" "$(mib "$peak")" \
    "$files" "$half" "$(ratio "$ours" "$half")"
done

# The .xyp import again over the files of the run before (with the timing loop, nothing removed
# between runs): each store replaces its file whole, flushed to the disk before the rename that
# gives it the name, where the C program truncates and rewrites in place. Under eatmydata (when
# it is installed) the flush is left out, as a user who wants speed over durability may run it.
again_ms() {
  (cd "$work/xyp" && "$work/timerun" "$runs" keys out.txt '' "$@" \
    --versus "$work/import-files" xyp big.xyp) | awk '{ printf "%.3f ", $1 } END { print "" }'
}
read -r ours theirs < <(again_ms "$program")
printf '%-9s %10s %12s %10s %7s   (over the %s files of the run before)\n' ".xyp again" "" \
  "$ours" "$theirs" "$(ratio "$ours" "$theirs")" "$records"
if command -v eatmydata >/dev/null 2>&1; then
  read -r ours theirs < <(again_ms "$(command -v eatmydata)" "$program")
  printf '%-9s %10s %12s %10s %7s   (the same under eatmydata: no flush)\n' ".xyp again" "" \
    "$ours" "$theirs" "$(ratio "$ours" "$theirs")"
fi

# Start-up: the first screen, and a C program that prints the same bytes.
folder=$work/start
make_start_case "$program" "$folder" "$work/print-screen"
read -r ours theirs < <(pair_ms start "$folder" "$startRuns" "$program" --versus "$work/print-screen")
peak=$(peak_kib "$folder" keys out.txt "$program")
printf '%-9s %10s %12s %10s %7s %9s   (median of %s runs)\n' start-up "" "$ours" "$theirs" \
  "$(ratio "$ours" "$theirs")" "$(mib "$peak")" "$startRuns"
