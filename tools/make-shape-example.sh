#!/usr/bin/env bash
# Makes the README's vordix-shape picture: the built vordix stores the shapes of the sample
# keyboard script samples/text.in, and the built vordix-shape draws them into
# doc/images/example.svg (and, where rsvg-convert is installed, doc/images/example.png). Run from
# the repository root after `cmake --build --preset release` (or give another build folder in
# VORDIX_BUILD).
set -euo pipefail
root=$PWD
build=$root/${VORDIX_BUILD:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/vordix" <"$root/samples/text.in" >/dev/null
"$build/vordix-shape" show HINGE.SHP
"$build/vordix-shape" svg HINGE.SHP CLIP.SHP -o "$root/doc/images/example.svg"
if command -v rsvg-convert >/dev/null; then
  rsvg-convert "$root/doc/images/example.svg" -o "$root/doc/images/example.png"
fi
