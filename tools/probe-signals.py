#!/usr/bin/env python3
"""Signals sent to scripted runs at random moments: the status they end with and how late.

  tools/probe-signals.py [--program build/release/vordix] [--runs 20]

For each kind of work a run can be doing, --runs runs get SIGINT at a random moment inside it:
an import that stores a new shape file for each record (the script read from a file), the same
over old files (each store flushed), a script from a pipe whose writer waits (`sleep 10 | vordix`
and Ctrl-C at a terminal: the signal goes to both), and directory listings of a large folder.
Then an import inside a source text of one endless line (a sparse file of 1 TiB) gets each of
SIGINT, SIGTERM, SIGHUP and SIGQUIT. Prints, for each, how many runs ended with the expected
status (255 for SIGINT, 128 + N for the others) and the longest time from the signal to the end.
Measures; exits 1 when a run ended otherwise.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def expected(sig):
    return 255 if sig == signal.SIGINT else 128 + sig


def status_of(returncode):
    return 128 - returncode if returncode < 0 else returncode


def signal_at(run, sig, delay, whole_group=False):
    """Sends sig after delay seconds; returns (status, milliseconds from the signal to the end)."""
    time.sleep(delay)
    if run.poll() is not None:
        return "early", 0.0  # ended before the signal: not counted
    sent = time.monotonic()
    if whole_group:
        os.killpg(run.pid, sig)
    else:
        run.send_signal(sig)
    try:
        run.wait(timeout=5)
    except subprocess.TimeoutExpired:  # not ended 5 s after the signal: counted as not ended
        run.kill()
        run.wait()
        return None, 5000.0
    return run.returncode, (time.monotonic() - sent) * 1000


def report(what, outcomes, sig=signal.SIGINT):
    early = sum(1 for status, _ in outcomes if status == "early")
    outcomes = [o for o in outcomes if o[0] != "early"] or [("early", 0.0)]
    if early:
        what += " (%d more ended before the signal)" % early
    good = sum(1 for status, _ in outcomes if status is not None and status_of(status) == expected(sig))
    late = max(ms for _, ms in outcomes)
    others = sorted(set(status_of(s) if s is not None else "not ended" for s, _ in outcomes
                        if s is None or status_of(s) != expected(sig)), key=str)
    print("%s: %d of %d runs ended with %d%s; the longest from the signal to the end: %.1f ms" %
          (what, good, len(outcomes), expected(sig),
           " (the others: %s)" % ", ".join(map(str, others)) if others else "", late))
    return good == len(outcomes)


def make_import(folder, records):
    with open(os.path.join(folder, "big.xyp"), "wb") as out:
        subprocess.run(["awk", "-v", "kind=xyp", "-v", "records=%d" % records, "-f",
                        os.path.join(ROOT, "bench", "make-texts.awk")], stdout=out, check=True)
    with open(os.path.join(folder, "keys"), "wb") as keys:
        keys.write(b"x\r\nbig\r\n10 5\r\nZ\r\n")


def start(program, folder, keys_name="keys", **extra):
    keys = open(os.path.join(folder, keys_name), "rb")
    run = subprocess.Popen([program], cwd=folder, stdin=keys, stdout=subprocess.DEVNULL, **extra)
    keys.close()
    return run


def timed(program, folder, keys_name="keys"):
    began = time.monotonic()
    start(program, folder, keys_name).wait()
    return time.monotonic() - began


def imports(program, work, runs, records, over_old_files):
    folder = os.path.join(work, "old" if over_old_files else "new")
    os.makedirs(folder)
    make_import(folder, records)
    timed(program, folder)
    if not over_old_files:
        clear(folder)
    whole = timed(program, folder)
    outcomes = []
    for _ in range(runs):
        if not over_old_files:
            clear(folder)
        outcomes.append(signal_at(start(program, folder), signal.SIGINT,
                                  random.uniform(0.1, 0.9) * whole))
    cut = [n for n in os.listdir(folder) if n.endswith(".SHP") and
           os.path.getsize(os.path.join(folder, n)) != 1536]
    what = "stores over old files" if over_old_files else "stores to new names"
    ok = report("%s (%d records, a whole run %.0f ms, script from a file)" %
                (what, records, whole * 1000), outcomes)
    if cut:
        print("  %d cut shape files" % len(cut))
    return ok and not cut


def clear(folder):
    for name in os.listdir(folder):
        if name.endswith(".SHP"):
            os.remove(os.path.join(folder, name))


def waiting_pipe(program, work, runs):
    folder = os.path.join(work, "pipe")
    os.makedirs(folder)
    outcomes = []
    for _ in range(runs):
        # A group of its own, as a terminal's foreground job: the signal goes to both.
        sleeper = subprocess.Popen(["sleep", "10"], stdout=subprocess.PIPE, process_group=0)
        run = subprocess.Popen([program], cwd=folder, stdin=sleeper.stdout,
                               stdout=subprocess.DEVNULL, process_group=sleeper.pid)
        sleeper.stdout.close()
        time.sleep(random.uniform(0.05, 0.3))
        sent = time.monotonic()
        os.killpg(sleeper.pid, signal.SIGINT)
        run.wait(timeout=30)
        outcomes.append((run.returncode, (time.monotonic() - sent) * 1000))
        sleeper.wait()
    return report("`sleep 10 | vordix`, SIGINT to both", outcomes)


def listings(program, work, runs):
    folder = os.path.join(work, "listing")
    os.makedirs(folder)
    for i in range(20000):
        open(os.path.join(folder, "F%05d.SHP" % i), "wb").close()
    with open(os.path.join(folder, "keys"), "wb") as keys:
        keys.write(b"d\r\n*.*\r\n" * 200 + b"Z\r\n")
    whole = timed(program, folder)
    outcomes = [signal_at(start(program, folder), signal.SIGINT, random.uniform(0.1, 0.9) * whole)
                for _ in range(runs)]
    return report("listings of a folder of 20000 names (a whole run %.0f ms)" % (whole * 1000),
                  outcomes)


def endless_line(program, work, runs):
    folder = os.path.join(work, "endless")
    os.makedirs(folder)
    with open(os.path.join(folder, "Z.xyp"), "wb") as text:
        text.truncate(1 << 40)
    with open(os.path.join(folder, "keys"), "wb") as keys:
        keys.write(b"x\r\nZ\r\n10 5\r\nZ\r\n")
    ok = True
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
        outcomes = [signal_at(start(program, folder), sig, random.uniform(0.2, 1.0))
                    for _ in range(max(1, runs // 4))]
        ok = report("an import inside one endless line, %s" % signal.Signals(sig).name,
                    outcomes, sig) and ok
    return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "release", "vordix"))
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    work = tempfile.mkdtemp(prefix="vordix-probe-signals-")
    try:
        ok = imports(program, work, args.runs, 20000, False)
        ok = imports(program, work, args.runs, 200, True) and ok
        ok = waiting_pipe(program, work, args.runs) and ok
        ok = listings(program, work, args.runs) and ok
        ok = endless_line(program, work, args.runs * 4) and ok
    finally:
        shutil.rmtree(work)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
