#!/usr/bin/env bash
# Builds the fuzz seed corpus from the end-to-end cases: every keyboard script seeds the command
# loop, and together with the files it is given the runs that import them one after another (as
# a script or at a terminal that corrects mistakes); every source text seeds an import (behind a
# typed line of counts), every shape file the restore and vordix-shape's subcommands; the point
# texts of vordix-shape's golden runs seed its csv and JSON readers. The command line, the
# terminal's UTF-8 and the history file get seeds of their own, made here. Run from the
# repository root; it rewrites fuzz/corpus/.
set -euo pipefail
cases=tests/e2e/cases
corpus=fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{numbers,conversions,shape_file,xyp_import,svs_import,wri_import,command_loop}
mkdir -p "$corpus"/{import_session,correcting,shape_tool,command_line,utf8_terminal,history_file}

for dir in "$cases"/*/; do
  name=$(basename "$dir")
  [ -f "$dir/input" ] && cp "$dir/input" "$corpus/command_loop/$name"
  for file in "$dir"given/* "$dir"expect/*; do
    [ -f "$file" ] || continue
    base=$(basename "$file")
    case "$base" in
      *.xyp) { printf '2 1\n'; cat "$file"; } > "$corpus/xyp_import/$name-$base" ;;
      *.svs) { printf '2\n'; cat "$file"; } > "$corpus/svs_import/$name-$base" ;;
      *.wri) cp "$file" "$corpus/wri_import/$name-$base" ;;
    esac
    [ "$(stat -c %s "$file")" = 1536 ] && cp "$file" "$corpus/shape_file/$name-$base"
  done
  # The script and, after it, each file it is given: "\n--- NAME\n" and the file's bytes.
  if [ -f "$dir/input" ] && [ -d "$dir/given" ]; then
    {
      cat "$dir/input"
      for file in "$dir"given/*; do
        [ -f "$file" ] || continue
        printf '\n--- %s\n' "$(basename "$file")"
        cat "$file"
      done
    } > "$corpus/import_session/$name"
    cp "$corpus/import_session/$name" "$corpus/correcting/$name"
  fi
done
# At a terminal that corrects: scripts with mistakes to put right and files that fail.
printf 'A\r\ns1\r\nK\r\n3\r\n5 7\r\n2 2,5 9\r\n1 1e40\r\n3 4\r\n8 9\r\nZ\r\n' \
  > "$corpus/correcting/mistyped-pairs"
printf 'x\r\nmissing\r\nx\r\na\r\n2 1\r\nX\r\nnowhere\r\nA\r\na\r\nZ\r\n' > "$corpus/correcting/failed-files"
# Number tokens: every line of every keyboard script.
cat "$cases"/*/input | tr -d '\r' | sort -u | split -l 1 - "$corpus/numbers/line-"
# vordix-shape's csv and JSON readers: the point texts of its golden runs, given and written.
mkdir -p "$corpus/point_texts"
for file in tests/shapetool/cases/*/given/*.csv tests/shapetool/cases/*/given/*.json \
    tests/shapetool/cases/*/expect/*.csv tests/shapetool/cases/*/expect/*.json; do
  [ -f "$file" ] || continue
  case_name=$(basename "$(dirname "$(dirname "$file")")")
  cp "$file" "$corpus/point_texts/$case_name-$(basename "$file")"
done
# The conversions: the same lines, read as digits and exponents or as mantissas and exponents.
cp "$corpus"/numbers/line-* "$corpus/conversions/"
# vordix-shape's subcommands: every shape file of both golden runs, alone and two by two.
for file in "$corpus"/shape_file/* tests/shapetool/cases/*/given/*.shp \
    tests/shapetool/cases/*/expect/*.shp; do
  [ -f "$file" ] && cp "$file" "$corpus/shape_tool/$(basename "$(dirname "$(dirname "$file")")")-$(basename "$file")"
done
set -- "$corpus"/shape_tool/*
while [ $# -ge 2 ]; do
  cat "$1" "$2" > "$corpus/shape_tool/pair-$(basename "$1")"
  shift 2
done
# The command line: its arguments parted by NUL bytes.
i=0
for arguments in '--help' '--version' '--strict' '--version\0--help' '--strict\0--help' '--bogus' \
    '-h' '--help\0-x' 'shape.wri' '' '--\0--help' '--strict\0--strict' '--help=1' '-'; do
  printf -- "$arguments" > "$corpus/command_line/arguments-$i"
  i=$((i + 1))
done
# The terminal's UTF-8: the manual (box drawing, accents), and characters cut, overlong, beyond
# code page 437, a surrogate and bytes that are no UTF-8 at all, behind the bytes that choose the
# sizes of the reads.
cp doc/index.md "$corpus/utf8_terminal/manual"
printf '\1\2\3\4\5\6\7\10\303\251t\303\251 \342\224\200\342\224\202 \316\261\317\200' \
  > "$corpus/utf8_terminal/glyphs"
printf '\0\0\0\0\0\0\0\0\303\342\224\300\257\340\200\257\355\240\200\360\237\230\200\377\200a\342' \
  > "$corpus/utf8_terminal/broken"
# The history file: lines as typed, a line too long to keep whole, more lines than are kept.
printf 'A\nx.xyp\n2 1\n\nZ\n' > "$corpus/history_file/typed"
{ head -c 1500 /dev/zero | tr '\0' 'x'; printf '\nshort\n'; } > "$corpus/history_file/long-line"
seq 1 1005 > "$corpus/history_file/many-lines"
