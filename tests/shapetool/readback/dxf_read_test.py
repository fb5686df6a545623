"""The DXF of vordix-shape read back by a real DXF reader (ezdxf): each shape's layer, its
outline as a closed polyline whose vertices are the stored points exactly, its enhancement points
as POINT entities, and no complaint from the reader's audit.

Usage: dxf_read_test.py VORDIX VORDIX_SHAPE SCRATCH_FOLDER; exit status 77 (skipped) only when
the reader is not installed.
"""

import os
import shutil
import subprocess
import sys

from program_shapes import EMULATOR, make_shapes, stored_points

try:
    import ezdxf
except ImportError:
    print("skipped: the DXF reader ezdxf is not installed (Debian: python3-ezdxf)")
    sys.exit(77)

vordix, shape_tool, scratch = (os.path.abspath(a) for a in sys.argv[1:4])
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

shapes = {
    "tri.shp": ([("-3", "-2"), ("4", "-1.25"), ("0.1", "5")], [("0", "0"), ("1.5", "1")]),
    "one.shp": ([("-2.5", "4")], [("7", "7")]),
    "empty.shp": ([], []),
    "huge.shp": ([("1.7e38", "-1e38"), ("-1.7e38", "3.3e37"), ("1e30", "1e-38")], [("6e-39", "0")]),
    "full.shp": ([(str(i * 0.37), str((i * i) % 17 - 8.5)) for i in range(60)],
                 [(str(-i), str(i / 3)) for i in range(60)]),
}
make_shapes(vordix, scratch, shapes)
names = list(shapes)
out = os.path.join(scratch, "drawing.dxf")
subprocess.run([*EMULATOR, shape_tool, "dxf", *names, "-o", out], cwd=scratch, check=True,
               timeout=20)

failures = []
def check(condition, what):
    if not condition:
        failures.append(what)

doc = ezdxf.readfile(out)
auditor = doc.audit()
check(not auditor.has_errors, f"the reader's audit found errors: {auditor.errors}")
layers = {layer.dxf.name.lower(): layer for layer in doc.layers}
entities = list(doc.modelspace())
for name in names:
    layer = name.replace(".", "_")
    check(layer.lower() in layers, f"no layer {layer} for {name}")
    data, enh = stored_points(os.path.join(scratch, name))
    on_layer = [e for e in entities if e.dxf.layer.lower() == layer.lower()]
    polylines = [e for e in on_layer if e.dxftype() in ("POLYLINE", "LWPOLYLINE")]
    points = [tuple(e.dxf.location)[:2] for e in on_layer if e.dxftype() == "POINT"]
    if len(data) >= 2:
        check(len(polylines) == 1, f"{name}: {len(polylines)} polylines, not 1")
        if polylines:
            vertices = [tuple(v)[:2] for v in polylines[0].points()]
            check(polylines[0].is_closed, f"{name}: the polyline is not closed")
            check(vertices == data, f"{name}: vertices {vertices} are not the points {data}")
        check(points == enh, f"{name}: POINTs {points} are not the enhancement points {enh}")
    else:
        check(not polylines, f"{name}: a polyline for fewer than 2 points")
        check(points == data + enh, f"{name}: POINTs {points} are not {data + enh}")

for failure in failures:
    print("FAILED:", failure)
print(f"{len(names)} shapes read back from the DXF, {len(failures)} failures")
sys.exit(1 if failures else 0)
