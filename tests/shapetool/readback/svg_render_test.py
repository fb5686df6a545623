"""The SVG of vordix-shape rendered by a real renderer (rsvg-convert) and looked at pixel by
pixel: each shape's colour is found on its outline, at every point, at the middle of the edge that
closes it and at each enhancement point, and nowhere far from them; both axes have the same scale,
and shapes drawn together share one frame. One point, all points equal, empty shapes, negative
coordinates, huge and tiny values each get a case of their own.

Usage: svg_render_test.py VORDIX VORDIX_SHAPE SCRATCH_FOLDER; exit status 77 (skipped) only when
the renderer or the image reader is not installed.
"""

import math
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from program_shapes import EMULATOR, make_shapes, stored_points

if shutil.which("rsvg-convert") is None:
    print("skipped: the SVG renderer rsvg-convert is not installed (Debian: librsvg2-bin)")
    sys.exit(77)
try:
    from PIL import Image
except ImportError:
    print("skipped: the image reader PIL is not installed (Debian: python3-pil)")
    sys.exit(77)

vordix, shape_tool, scratch = (os.path.abspath(a) for a in sys.argv[1:4])
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

DOT = 2.0          # the radius of the dot at each data point, in pixels
NEAR_LINE = 3.0    # how far a pixel of the outline may be from its line
NEAR_MARK = 6.5    # and from an enhancement point's cross
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def render(case, names):
    """The plot (frame and shapes, not the legend) as a grid of RGB pixels over white."""
    svg = os.path.join(scratch, case + ".svg")
    png = os.path.join(scratch, case + ".png")
    subprocess.run([*EMULATOR, shape_tool, "svg", *names, "-o", svg], cwd=scratch, check=True,
                   timeout=20)
    subprocess.run(["rsvg-convert", svg, "-o", os.path.join(scratch, case + "-whole.png")],
                   check=True, timeout=20)
    subprocess.run(["rsvg-convert", "-i", "plot", svg, "-o", png], check=True, timeout=20)
    root = ElementTree.parse(svg).getroot()
    colours = {}
    for group in root.iter("{http://www.w3.org/2000/svg}g"):
        if group.get("id", "").startswith("shape-"):
            colour = group.get("stroke")
            colours[int(group.get("id")[6:]) - 1] = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    image = Image.open(png).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, image).convert("RGB"), [colours[i] for i in range(len(names))]


def pixels_of(image, colour):
    """Centres of the pixels that are the colour laid at least half over white (anti-aliased
    edges included; the grey grid, the black axes and other colours are not)."""
    found = []
    width, height = image.size
    data = image.load()
    for y in range(height):
        for x in range(width):
            p = data[x, y]
            shares = [(255 - p[c]) / (255 - colour[c]) for c in range(3) if colour[c] < 200]
            if min(shares) >= 0.5 and max(shares) - min(shares) <= 0.25 and \
                    all(abs(255 - (255 - colour[c]) * shares[0] - p[c]) <= 40 for c in range(3)):
                found.append((x + 0.5, y + 0.5))
    return found


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def fit(pixels, points):
    """The map from values to pixels that puts the points' extremes on the pixels' (less the dot
    at each point), with a scale of its own on each axis."""
    xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
    vx, vy = [p[0] for p in points], [p[1] for p in points]
    sx = (max(xs) - min(xs) - 2 * DOT) / (max(vx) - min(vx))
    sy = (max(ys) - min(ys) - 2 * DOT) / (max(vy) - min(vy))
    left, top = min(xs) + DOT, min(ys) + DOT
    return sx, sy, lambda p, s=(sx + sy) / 2: (left + (p[0] - min(vx)) * s, top + (max(vy) - p[1]) * s)


def near(pixels, at, distance):
    return any(math.hypot(p[0] - at[0], p[1] - at[1]) <= distance for p in pixels)


def check_shape(case, name, pixels, to_pixel):
    data, enh = stored_points(os.path.join(scratch, name))
    where = f"{case}/{name}"
    corners = [to_pixel(p) for p in data]
    marks = [to_pixel(p) for p in enh]
    for point, corner in zip(data, corners):
        check(near(pixels, corner, DOT + 0.8), f"{where}: no outline at the data point {point}")
    for point, mark in zip(enh, marks):
        check(near(pixels, mark, 2.0), f"{where}: no cross at the enhancement point {point}")
    if len(corners) >= 3:
        a, b = corners[-1], corners[0]
        check(near(pixels, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), 1.5),
              f"{where}: the outline is not closed (nothing between the last and the first point)")
    edges = [(corners[i], corners[(i + 1) % len(corners)]) for i in range(len(corners))]
    stray = [p for p in pixels
             if not any(segment_distance(p, a, b) <= NEAR_LINE for a, b in edges)
             and not any(math.hypot(p[0] - c[0], p[1] - c[1]) <= DOT + NEAR_LINE for c in corners)
             and not any(math.hypot(p[0] - m[0], p[1] - m[1]) <= NEAR_MARK for m in marks)]
    check(not stray, f"{where}: {len(stray)} pixels of its colour far from it, e.g. {stray[:3]}")


def figure_case(case, shapes):
    """Shapes drawn together: one map, fitted on all of them, must serve each."""
    make_shapes(vordix, scratch, shapes)
    names = list(shapes)
    image, colours = render(case, names)
    all_pixels = [pixels_of(image, colour) for colour in colours]
    points = []
    for name in names:
        data, enh = stored_points(os.path.join(scratch, name))
        points += data + enh
    sx, sy, to_pixel = fit([p for pixels in all_pixels for p in pixels], points)
    check(abs(sx - sy) <= 0.02 * max(sx, sy), f"{case}: scales differ, {sx} and {sy} pixels a unit")
    for name, pixels in zip(names, all_pixels):
        check_shape(case, name, pixels, to_pixel)


def small_case(case, shapes, box):
    """Shapes whose drawing is a dot or nothing: their colour only within box pixels."""
    make_shapes(vordix, scratch, shapes)
    image, colours = render(case, list(shapes))
    for (name, (data, enh)), colour in zip(shapes.items(), colours):
        pixels = pixels_of(image, colour)
        if not data and not enh:
            check(not pixels, f"{case}/{name}: an empty shape has {len(pixels)} pixels")
            continue
        check(pixels, f"{case}/{name}: not drawn")
        if pixels:
            xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
            check(max(xs) - min(xs) <= box and max(ys) - min(ys) <= box,
                  f"{case}/{name}: drawn over {max(xs) - min(xs)} x {max(ys) - min(ys)} pixels")


figure_case("negative", {
    "tri.shp": ([("-3", "-2"), ("4", "-1.25"), ("0.1", "5")], [("0", "0"), ("1", "1")]),
    "square.shp": ([("-8", "-8"), ("-5", "-8"), ("-5", "-5"), ("-8", "-5")], [("-6.5", "-6.5")]),
})
figure_case("huge", {
    "huge.shp": ([("-1e37", "2e37"), ("3e37", "1e37"), ("1e37", "-3e37")], [("1e37", "5e36")]),
})
figure_case("tiny", {
    "tiny.shp": ([("1e-37", "2e-37"), ("-3e-37", "1e-37"), ("0", "-2e-37")], [("-5e-38", "3e-38")]),
})
figure_case("empty-beside", {
    "empty.shp": ([], []),
    "l.shp": ([("0", "0"), ("6", "0"), ("6", "2"), ("2", "2"), ("2", "5"), ("0", "5")], []),
})
small_case("one-point", {"one.shp": ([("5", "3")], [])}, 2 * 2 * DOT + 2)
small_case("all-equal", {"same.shp": ([("-2", "-2")] * 3, [("-2", "-2")])}, 12)
small_case("only-empty", {"empty.shp": ([], [])}, 0)

# A thin shape keeps its proportions: 1000 wide and 10 high is drawn far wider than high.
make_shapes(vordix, scratch, {"thin.shp": ([("0", "0"), ("1000", "0"), ("1000", "10"), ("0", "10")], [])})
image, colours = render("thin", ["thin.shp"])
pixels = pixels_of(image, colours[0])
xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
check(max(xs) - min(xs) > 300 and max(ys) - min(ys) < 2 * DOT + 8,
      f"thin: drawn {max(xs) - min(xs)} wide and {max(ys) - min(ys)} high")

for failure in failures:
    print("FAILED:", failure)
print(f"rendered and checked 8 pictures, {len(failures)} failures")
sys.exit(1 if failures else 0)
