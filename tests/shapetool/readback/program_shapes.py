"""Shape files made by the built program itself, and their points read from the bytes.

make_shapes types a keyboard script into vordix (as its users do) that stores each shape under
its name; stored_points decodes a stored file on its own, from the six-byte reals' layout, so
that the readers' checks do not lean on the tool's own reading.
"""

import os
import subprocess

# In a cross build the built programs run under the emulator the tests run under: its words,
# separated by "|", come in VORDIX_EMULATOR (empty for a native build).
EMULATOR = [word for word in os.environ.get("VORDIX_EMULATOR", "").split("|") if word]


def make_shapes(vordix, folder, shapes):
    """shapes: {file name: (data pairs, enhancement pairs)}, each pair two texts as typed."""
    script = ""
    for name, (data, enh) in shapes.items():
        script += f"A\r\n{name}\r\nK\r\n{len(data)}\r\n"
        script += "".join(f"{x} {y}\r\n" for x, y in data)
        script += f"D\r\nK\r\n{len(enh)}\r\n"
        script += "".join(f"{x} {y}\r\n" for x, y in enh)
        script += "V\r\n"
    script += "Z\r\n"
    run = subprocess.run([*EMULATOR, vordix], input=script.encode(), cwd=folder,
                         capture_output=True, timeout=20)
    if run.returncode != 0:
        raise RuntimeError(f"vordix ended with {run.returncode}")
    for name in shapes:
        if os.path.getsize(os.path.join(folder, name)) != 1536:
            raise RuntimeError(f"vordix did not store {name}")


def real6(b):
    """The value of a six-byte real: exponent byte (bias 129), 39 fraction bits, sign on top."""
    if b[0] == 0:
        return 0.0
    fraction = int.from_bytes(b[1:6], "little") & ((1 << 39) - 1)
    value = ((1 << 39) + fraction) * 2.0 ** (b[0] - 129 - 39)
    return -value if b[5] & 0x80 else value


def stored_points(path):
    """(data points, enhancement points) of a shape file, as lists of (x, y)."""
    image = open(path, "rb").read()
    slot = lambda k: real6(image[6 * (k - 1):6 * k])
    n_data, n_enh = int(slot(241)), int(slot(242))
    data = [(slot(i), slot(60 + i)) for i in range(1, n_data + 1)]
    enh = [(slot(120 + i), slot(180 + i)) for i in range(1, n_enh + 1)]
    return data, enh
