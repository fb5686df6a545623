#!/usr/bin/env python3
"""Stores killed at random moments, and stores racing for one name: what the folder holds after.

  tools/probe-stores.py [--program build/release/vordix] [--kills 150] [--rounds 200]
                        [--records 2000] [--old-records 200]

1. New names: an .xyp import that stores a new shape file for each of its records is killed
   (SIGKILL) at a random moment; every shape file left must be whole (1536 bytes).
2. Old names: the same import over the files a whole run stored before, killed likewise; no
   shape file may be cut, and a hidden file (.vordix-XXXXXX) may be left only by a kill in the
   moment between its name and the rename.
3. Eight runs store to one new name at once while a reader looks at the name as fast as it can:
   the reader must only ever see no file or a whole one.

Prints the counts; exits 1 when a cut file was seen. Measures, never asserts timing.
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
STORE_CASE = os.path.join(ROOT, "tests", "e2e", "cases", "shape-store-typed")


def make_text(folder, records):
    with open(os.path.join(folder, "big.xyp"), "wb") as out:
        subprocess.run(["awk", "-v", "kind=xyp", "-v", "records=%d" % records, "-f",
                        os.path.join(ROOT, "bench", "make-texts.awk")], stdout=out, check=True)
    with open(os.path.join(folder, "keys"), "wb") as keys:
        keys.write(b"x\r\nbig\r\n10 5\r\nZ\r\n")


def run_import(program, folder):
    with open(os.path.join(folder, "keys"), "rb") as keys:
        return subprocess.Popen([program], cwd=folder, stdin=keys, stdout=subprocess.DEVNULL)


def shape_files(folder):
    names = [n for n in os.listdir(folder) if n.endswith(".SHP")]
    cut = [n for n in names if os.path.getsize(os.path.join(folder, n)) != 1536]
    hidden = [n for n in os.listdir(folder) if n.startswith(".")]
    return names, cut, hidden


def killed_imports(program, work, kills, records, over_old_files):
    folder = os.path.join(work, "old" if over_old_files else "new")
    os.makedirs(folder)
    make_text(folder, records)
    run_import(program, folder).wait()
    if not over_old_files:
        for name in os.listdir(folder):
            if name.endswith(".SHP"):
                os.remove(os.path.join(folder, name))
    start = time.monotonic()  # a whole run of the kind that is killed
    run_import(program, folder).wait()
    whole_run = time.monotonic() - start
    cut_files = hidden_files = runs_with_hidden = stores = 0
    for _ in range(kills):
        if not over_old_files:
            for name in os.listdir(folder):
                if name.endswith(".SHP") or name.startswith("."):
                    os.remove(os.path.join(folder, name))
        run = run_import(program, folder)
        time.sleep(random.uniform(0, whole_run))
        run.send_signal(signal.SIGKILL)
        run.wait()
        names, cut, hidden = shape_files(folder)
        stores += len(names)
        cut_files += len(cut)
        hidden_files += len(hidden)
        runs_with_hidden += 1 if hidden else 0
        for name in cut + hidden:
            os.remove(os.path.join(folder, name))
    what = "old names" if over_old_files else "new names"
    print("%s: %d imports of %d records (a whole run %.0f ms) killed at random moments: "
          "%d cut shape files, %d hidden files left (in %d of the %d runs); %d shape files "
          "seen after the kills" % (what, kills, records, whole_run * 1000, cut_files,
                                     hidden_files, runs_with_hidden, kills, stores))
    return cut_files


def racing_stores(program, work, rounds):
    folder = os.path.join(work, "race")
    os.makedirs(folder)
    with open(os.path.join(STORE_CASE, "input"), "rb") as f:
        script = f.read()
    target = os.path.join(folder, "s1.shp")
    bad_rounds = 0
    seen_sizes = set()
    for _ in range(rounds):
        if os.path.exists(target):
            os.remove(target)
        runs = []
        for _ in range(8):
            keys = tempfile.TemporaryFile()
            keys.write(script)
            keys.seek(0)
            runs.append(subprocess.Popen([program], cwd=folder, stdin=keys,
                                         stdout=subprocess.DEVNULL))
        bad = False
        running = True
        while running:
            for _ in range(200):  # the runs are asked about only now and then
                try:
                    size = os.stat(target).st_size
                except FileNotFoundError:
                    continue
                seen_sizes.add(size)
                bad = bad or size != 1536
            running = any(r.poll() is None for r in runs)
        statuses = [r.wait() for r in runs]
        bad = bad or os.path.getsize(target) != 1536 or any(statuses)
        bad_rounds += 1 if bad else 0
        leftovers = [n for n in os.listdir(folder) if n != "s1.shp"]
        bad_rounds += 1 if leftovers else 0
    print("racing stores: %d rounds of 8 runs storing to one new name: %d rounds where a "
          "reader saw a cut file, a run failed or a file was left (sizes seen: %s)" %
          (rounds, bad_rounds, sorted(seen_sizes)))
    return bad_rounds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "release", "vordix"))
    parser.add_argument("--kills", type=int, default=150)
    parser.add_argument("--records", type=int, default=2000)
    # A store over an old file waits for its flush to the disk: fewer records for those runs.
    parser.add_argument("--old-records", type=int, default=200)
    parser.add_argument("--rounds", type=int, default=200)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    work = tempfile.mkdtemp(prefix="vordix-probe-stores-")
    try:
        cut = killed_imports(program, work, args.kills, args.records, False)
        cut += killed_imports(program, work, args.kills, args.old_records, True)
        bad = racing_stores(program, work, args.rounds)
    finally:
        shutil.rmtree(work)
    return 1 if cut or bad else 0


if __name__ == "__main__":
    sys.exit(main())
