#!/usr/bin/env python3
"""The Windows program at a console: run under wine on a pseudo-terminal, which wine turns into
the program's console. Checks that the menu's boxes arrive as their glyphs, that typed lines come
through the console's own line editing (a mistyped number is asked again), and that Ctrl-C
cancels the dialog in progress at the console but ends the run with 255 under --strict.
    console_under_wine.py PROGRAM EMULATOR..."""
import os
import pty
import select
import shutil
import sys
import tempfile
import time


FOLDERS = []


def run(command, steps, timeout=30.0):
    """Runs command on a pseudo-terminal in a fresh folder; each step waits for its text, then
    types its keys. Returns (everything shown, exit status, the folder)."""
    work = tempfile.mkdtemp(prefix="vordix-console-")
    FOLDERS.append(work)
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.environ["LANG"] = "C.UTF-8"
        os.execv(command[0], command)
    shown = b""
    deadline = time.time() + timeout

    def read_until(text):
        nonlocal shown
        while text.encode() not in shown:
            if time.time() > deadline:
                raise TimeoutError(f"no {text!r} on the screen; it shows:\n{shown.decode(errors='replace')}")
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                try:
                    shown += os.read(fd, 4096)
                except OSError:
                    raise TimeoutError(f"the program ended before {text!r}")

    try:
        for wait_for, keys in steps:
            read_until(wait_for)
            time.sleep(0.3)  # the console reads the keys typed once its read has begun
            os.write(fd, keys)
        while time.time() < deadline:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                return shown.decode(errors="replace"), os.waitstatus_to_exitcode(status), work
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                try:
                    shown += os.read(fd, 4096)
                except OSError:
                    pass
        raise TimeoutError("the program did not end; it shows:\n" + shown.decode(errors="replace"))
    finally:
        try:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass


def main():
    command = [os.path.abspath(a) if os.path.exists(a) else a for a in sys.argv[2:] + [sys.argv[1]]]
    failures = []

    def check(what, ok):
        print(("ok: " if ok else "FAILED: ") + what)
        if not ok:
            failures.append(what)

    shown, status, _ = run(command, [("OPTION:", b"Z\r")])
    check("Z ends the run with 0", status == 0)
    check("the menu's boxes show as their glyphs", "\u2551" in shown and "\u2550" in shown)

    shown, status, _ = run(command, [("OPTION:", b"A\r"), ("filename:", b"X.SHP\r"),
                                  ("<T/K/exit>:", b"K\r"), ("n=", b"2x\r"),
                                  ("type it again", b"1\r"), ("1:", b"1 2\r"),
                                  ("OPTION:", b"Z\r"), ("all the same?", b"y\r")])
    check("a mistyped number is asked again at the console, and the run goes on",
          status == 0 and '"2x" is not a number' in shown)

    # A name typed with a letter beyond ASCII is read as its code page 437 byte and stored under
    # the same letter.
    shown, status, work = run(command, [("OPTION:", b"A\r"), ("filename:", "\u00e9t\u00e9.SHP\r".encode()),
                                        ("<T/K/exit>:", b"K\r"), ("n=", b"1\r"), ("1:", b"1 2\r"),
                                        ("OPTION:", b"V\r"), ("OPTION:", b"Z\r")])
    check("a name typed beyond ASCII is stored under the same letters",
          status == 0 and os.listdir(work) == ["\u00e9t\u00e9.SHP"])

    shown, status, _ = run(command, [("OPTION:", b"\x03"), ("Z ends the run", b"Z\r")])
    check(f"Ctrl-C at an empty prompt says how the run ends, and the run goes on (ended with {status})",
          status == 0 and "Z ends the run" in shown)

    shown, status, _ = run(command, [("OPTION:", b"A\r"), ("filename:", b"X.SHP\r"),
                                  ("<T/K/exit>:", b"K\r"), ("n=", b"2\r"), ("1:", b"1 2\r"),
                                  ("2:", b"\x03"), ("as they were", b"Z\r")])
    check(f"Ctrl-C in a dialog cancels it, the shapes as before (ended with {status})",
          status == 0 and "cancelled; the shapes are as they were" in shown
          and "all the same?" not in shown)

    shown, status, _ = run(command + ["--strict"], [("OPTION:", b"\x03")])
    check(f"Ctrl-C under --strict ends the run with 255 (ended with {status})", status == 255)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:  # a run that timed out leaves no folder either
        for folder in FOLDERS:
            shutil.rmtree(folder, ignore_errors=True)
