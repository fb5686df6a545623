#!/usr/bin/env bash
# Each man page as mandoc checks it and, where man-db is installed, as `man -l` shows it:
# without a single warning.
set -euo pipefail
status=0
for page in "$@"; do
  mandoc -T lint -W warning "$page" || status=1
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "$page: $warnings"
      status=1
    fi
  fi
done
exit "$status"
