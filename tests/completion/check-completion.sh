#!/usr/bin/env bash
# The bash completion of both programs, sourced into a bare bash: `complete -p` names its
# functions, and each line of the table below, completed in a scratch folder of a few files,
# gives exactly the words it lists (sorted). Where zsh is installed, its compinit takes the zsh
# completion for both programs.
#   check-completion.sh COMPLETION_DIR SCRATCH
set -euo pipefail
completion=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/parts"
cd "$scratch"
touch HINGE.SHP clip.shp notes.txt points.csv points.json parts/A.SHP parts/b.txt
# shellcheck disable=SC1090,SC1091
. "$completion/vordix"
# shellcheck disable=SC1090,SC1091
. "$completion/vordix-shape"
complete -p vordix | grep -q -- '-F _vordix vordix$' || { echo "complete -p vordix: $(complete -p vordix)"; exit 1; }
complete -p vordix-shape | grep -q -- '-F _vordix_shape vordix-shape$' ||
  { echo "complete -p vordix-shape: $(complete -p vordix-shape)"; exit 1; }

status=0 checked=0
# The words typed, the last one being completed (a trailing space: an empty word) | what comes.
while IFS='|' read -r typed expected; do
  [ -n "$typed" ] || continue
  read -r -a COMP_WORDS <<<"$typed"
  [[ $typed == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  function=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  set +e # as in an interactive shell
  "$function" 2>/dev/null
  set -e
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  checked=$((checked + 1))
  if [ "$got" != "$expected" ]; then
    echo "'$typed': got '$got', expected '$expected'"
    status=1
  fi
done <<'TABLE'
vordix --|--allow-outside --dry-run --help --samples --strict --version
vordix n|notes.txt
vordix --s|--samples --strict
vordix -V|-V
vordix-shape |--help --version csv dxf from-csv from-json json plot show svg
vordix-shape from|from-csv from-json
vordix-shape show |HINGE.SHP clip.shp parts
vordix-shape show HINGE.SHP |HINGE.SHP clip.shp parts
vordix-shape svg -o |HINGE.SHP clip.shp notes.txt parts points.csv points.json
vordix-shape svg -o out.svg c|clip.shp
vordix-shape csv HINGE.SHP |
vordix-shape from-csv |parts points.csv
vordix-shape from-json |parts points.json
vordix-shape from-csv points.csv |HINGE.SHP clip.shp notes.txt parts points.csv points.json
vordix-shape show parts/|parts/A.SHP
vordix-shape plot --|--braille --colour --height --help --width
vordix-shape plot --braille |always auto never
vordix-shape svg --|--help --output
vordix-shape from-json --|--force --help
vordix-shape from-csv -f |parts points.csv
TABLE
echo "bash completion: $checked cases"
if command -v zsh >/dev/null; then
  # shellcheck disable=SC2016
  registered=$(HOME=$scratch zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit
    compinit -u -d "$HOME/.zcompdump"; print -r -- ${_comps[vordix]} ${_comps[vordix-shape]}' \
    zsh "$completion")
  [ "$registered" = "_vordix _vordix" ] || { echo "zsh: compinit registers '$registered'"; status=1; }
  echo "zsh completion: registered for both programs"
fi
exit "$status"
