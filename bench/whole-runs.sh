# The cases of the whole-run benchmarks (sourced by run-imports.sh and count-instructions.sh):
#   start_whole_runs NAME
#     checks that $program is built and makes its path absolute, makes the scratch folder $work
#     (vordix-NAME.XXXXXX, removed at the exit unless KEEP=1) and builds the C import program
#     $work/import-files;
#   make_import_case xyp|svs|wri RECORDS FOLDER
#     a generated text FOLDER/big.KIND and the keyboard script FOLDER/keys that imports it;
#   make_start_case PROGRAM FOLDER PRINT_SCREEN
#     FOLDER/keys ("Z") and a C program PRINT_SCREEN that prints the program's first screen.
#   ratio A B
#     A / B with two decimals.
# They expect $here (the bench folder), $program (start_whole_runs), $work (the others) and $cc.

# Keyboard scripts: the command letter, the text's name, the counts, then Z.
keys_xyp='x\r\nbig\r\n10 5\r\nZ\r\n'
keys_svs='S\r\nbig\r\n6\r\nZ\r\n'
keys_wri='v\r\nbig\r\nZ\r\n'

start_whole_runs() {
  if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (cmake --workflow --preset bench)" >&2
    exit 1
  fi
  program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
  work=$(mktemp -d "${TMPDIR:-/tmp}/vordix-$1.XXXXXX")
  if [ "${KEEP:-0}" = 1 ]; then
    echo "work folder: $work"
  else
    trap 'rm -rf "$work"' EXIT
  fi
  "$cc" -O2 -o "$work/import-files" "$here/c/import-files.c"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

make_import_case() {
  local kind=$1 records=$2 folder=$3 keys=keys_$1
  mkdir -p "$folder"
  awk -v kind="$kind" -v records="$records" -f "$here/make-texts.awk" >"$folder/big.$kind"
  printf '%b' "${!keys}" >"$folder/keys"
}

make_start_case() {
  local program=$1 folder=$2 output=$3
  mkdir -p "$folder"
  printf 'Z\r\n' >"$folder/keys"
  (cd "$folder" && "$program" <keys >screen)
  {
    echo '#include <unistd.h>'
    echo 'static const unsigned char screen[] = {'
    od -An -v -tu1 "$folder/screen" |
      awk '{ for (i = 1; i <= NF; ++i) printf "%s,", $i } END { print "" }'
    echo '};'
    echo 'int main(void) {'
    echo '  char line[64];'
    echo '  if (write(1, screen, sizeof screen) != (long)sizeof screen) return 1;'
    echo '  return read(0, line, sizeof line) < 0;'
    echo '}'
  } >"$work/print-screen.c"
  "$cc" -O2 -o "$output" "$work/print-screen.c"
}
