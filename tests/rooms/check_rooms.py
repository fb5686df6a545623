#!/usr/bin/env python3
"""Checks the rooms of src/: a file includes only files of its own room or of a lower one, rooms
of the same height never include each other, and no chain of includes between files comes back
to where it started. The platform room's twins (platform/posix/, platform/win32/) are included
only from their own folder and from the main files (the program's and vordix-shape's), never from the portable platform files,
the other twin's folder or any other room (the web folder, a POSIX build with files of its own,
may use the POSIX headers). Prints every breach and exits 1 when there is one."""
import re
import sys
from pathlib import Path

# Lowest first; rooms in one tuple stand side by side.
HEIGHTS = [("platform", "numbers"), ("runtime",), ("workspace",), ("files",),
           ("editing", "import"), ("shell",), ("shapetool",)]
HEIGHT = {room: h for h, rooms in enumerate(HEIGHTS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TWINS = ("platform/posix/", "platform/win32/", "platform/web/")
# The WebAssembly build is the POSIX one with some files of web/ in their place: web/ may use
# the POSIX headers.
SHARES = {"platform/web/": ("platform/posix/",)}
MAINS = {"main.cpp": "platform/posix/", "mainWin32.cpp": "platform/win32/",
         "shapeMain.cpp": "platform/posix/", "shapeMainWin32.cpp": "platform/win32/"}


def twin_folder(name):
    return next((twin for twin in TWINS if name.startswith(twin)), None)


def main(src: Path) -> int:
    breaches = []
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        if path.parent == src:
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                twin = twin_folder(target)
                if twin and MAINS.get(path.name) != twin:
                    breaches.append(f"{path.name} includes {target}: not its platform's main file")
            continue
        rel = path.relative_to(src).as_posix()
        room = rel.split("/")[0]
        if room not in HEIGHT:
            breaches.append(f"{rel}: the room {room} has no height")
            continue
        graph[rel] = []
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            other = target.split("/")[0]
            if other not in HEIGHT:
                continue
            graph[rel].append(target)
            twin = twin_folder(target)
            own = twin_folder(rel)
            if twin and own != twin and twin not in SHARES.get(own, ()):
                breaches.append(f"{rel} includes {target}: a platform twin outside its folder")
            if other != room and HEIGHT[other] >= HEIGHT[room]:
                breaches.append(f"{rel} includes {target}: {other} is not below {room}")
    # Include circles between files (a header and its own .cpp count as one file).
    def unit(name):
        return name.rsplit(".", 1)[0]
    units = {}
    for name, targets in graph.items():
        units.setdefault(unit(name), set()).update(unit(t) for t in targets if unit(t) != unit(name))
    state = {}

    def visit(node, trail):
        state[node] = 1
        for nxt in sorted(units.get(node, ())):
            if state.get(nxt) == 1:
                breaches.append("include circle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif state.get(nxt) is None:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(units):
        if node not in state:
            visit(node, [node])
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
