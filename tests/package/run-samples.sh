# Sourced by the package checks: run_samples CASES SAMPLES SCRATCH PROGRAM... runs the packaged
# program (PROGRAM..., an emulator in front where there is one) on the packaged samples (in
# SAMPLES) as each golden case of a sample runs it: the case's keyboard script (for text.in: the
# packaged text.in itself) in a fresh folder holding the packaged copies of the case's given
# files. The screen, the exit status and every file left must be the case's. Needs fail().
run_samples() {
  local cases=$1 samples=$2 scratch=$3
  shift 3
  local case name work input status expected left want
  for case in "$cases"/sample-*/; do
    name=$(basename "$case")
    work=$scratch/run/$name
    mkdir -p "$work"
    if [ -d "$case/given" ]; then
      for given in "$case"/given/*; do cp "$samples/$(basename "$given")" "$work/"; done
    fi
    input=$case/input
    [ "$name" = sample-text-in ] && input=$samples/text.in
    status=0
    (cd "$work" && "$@" <"$input" >"$scratch/run/$name.stdout") || status=$?
    [ "$status" -eq "$(cat "$case/status")" ] || fail "$name: exit status $status"
    cmp -s "$scratch/run/$name.stdout" "$case/stdout" ||
      fail "$name: the screen differs from the case"
    for expected in "$case"/expect/*; do
      [ -e "$expected" ] || continue
      cmp -s "$expected" "$work/$(basename "$expected")" ||
        fail "$name: $(basename "$expected") differs from the case or is missing"
    done
    left=$(ls "$work" | wc -l)
    want=0
    for expected in "$case"/expect/* "$case"/given/*; do
      if [ -e "$expected" ]; then want=$((want + 1)); fi
    done
    [ "$left" -eq "$want" ] || fail "$name: $left files left, $want expected"
    echo "$name: the packaged program stores what the case expects"
  done
}
