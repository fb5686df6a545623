#!/usr/bin/env bash
# Builds the fuzz seed corpus from the end-to-end cases: every keyboard script seeds the command
# loop, every source text an import (behind a typed line of counts), every shape file the
# restore; and the point texts of vordix-shape's golden runs seed its csv and JSON readers. Run
# from the repository root; it rewrites fuzz/corpus/.
set -euo pipefail
cases=tests/e2e/cases
corpus=fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{numbers,conversions,shape_file,xyp_import,svs_import,wri_import,command_loop}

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
done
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
