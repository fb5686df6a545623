#!/bin/sh
# Runs a Windows program under wine for the tests: wine-run.sh PREFIX WINE PROGRAM [ARGS...].
# The build keeps a wine prefix of its own (PREFIX) and one wine server for the whole test run:
# the first call starts it for good (wineserver -p) and readies the prefix (wineboot), both with
# their output in PREFIX.log, so that no background wine process holds the caller's output open.
# The wine server is stopped with: wine-run.sh PREFIX WINE --stop
set -eu
prefix=$1
wine=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all
server="$(dirname "$wine")/wineserver"
mkdir -p "$prefix"
if [ "${1:-}" = --stop ]; then
  "$server" -k </dev/null >>"$prefix.log" 2>&1 || true
  exit 0
fi
# One caller at a time starts the server; "wineserver -p" says 2 when one is running already.
(
  flock 9
  # The server and wineboot's processes outlive this call: they must not hold the lock.
  if "$server" -p </dev/null >>"$prefix.log" 2>&1 9>&-; then
    "$wine" wineboot </dev/null >>"$prefix.log" 2>&1 9>&-
  fi
) 9>"$prefix.lock"
[ "${1:-}" = --start ] && exit 0
# Run as a child, not exec'd: the program's status comes back through this shell, which lets
# the interrupt key (at a console) go to the program alone and waits for its end.
trap : INT
status=0
"$wine" "$@" || status=$?
exit $status
