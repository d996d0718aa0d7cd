#!/usr/bin/env python3
"""Writes the program's pictures and sounds into resources/.

Icons: five faces (blue frowning, yellow smiling, yellow frowning, red smiling, red frowning)
at 16 x 16 and 20 x 20, and the program's own icon at 32 x 32 (with a 16 x 16 image for small
places), all 16 colours (4 bits per pixel with the standard palette) and an AND mask.
Sounds: three short 16-bit mono wave files at 22050 Hz.

The output is byte-for-byte the same on every run, so the files can be kept in the project
beside this script. Run it from anywhere: python3 resources/gen/make_resources.py
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, OLIVE, NAVY, SILVER, GRAY = 0, 1, 3, 4, 7, 8
RED, YELLOW, BLUE, AQUA, WHITE = 9, 11, 12, 14, 15
CLEAR = None  # transparent pixel

# ---------------------------------------------------------------------------------------------
# Icons


def ico_image(pixels):
    """One 4-bit icon image (BITMAPINFOHEADER, palette, colour bits, AND mask)."""
    h = len(pixels)
    w = len(pixels[0])
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor_stride = ((w * 4 + 31) // 32) * 4
    and_stride = ((w + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, p in enumerate(row):
            index = 0 if p is CLEAR else p
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if p is CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    return header + palette + bytes(xor) + bytes(mask)


def write_ico(path, images):
    """An .ico file holding the given images (lists of pixel rows), smallest first."""
    entries = b""
    data = b""
    offset = 6 + 16 * len(images)
    for pixels in images:
        blob = ico_image(pixels)
        w, h = len(pixels[0]), len(pixels)
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4, len(blob),
                               offset + len(data))
        data += blob
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + data)


# Eyes and mouths, placed by hand for each size so they stay crisp.
FEATURES = {
    16: {
        "eyes": [(5, 5), (5, 6), (10, 5), (10, 6)],
        "smile": [(4, 9), (5, 10), (6, 11), (7, 11), (8, 11), (9, 11), (10, 10), (11, 9)],
        "frown": [(4, 12), (5, 11), (6, 10), (7, 10), (8, 10), (9, 10), (10, 11), (11, 12)],
    },
    20: {
        "eyes": [(6, 6), (7, 6), (6, 7), (7, 7), (6, 8), (7, 8),
                 (12, 6), (13, 6), (12, 7), (13, 7), (12, 8), (13, 8)],
        "smile": [(5, 11), (6, 12), (7, 13), (8, 13), (9, 13), (10, 13), (11, 13), (12, 13),
                  (13, 12), (14, 11), (7, 14), (8, 14), (9, 14), (10, 14), (11, 14), (12, 14)],
        "frown": [(5, 16), (6, 15), (7, 14), (8, 14), (9, 14), (10, 14), (11, 14), (12, 14),
                  (13, 15), (14, 16), (8, 13), (9, 13), (10, 13), (11, 13)],
    },
}

# fill, shade (lower right), glint (upper left), features
SCHEMES = {
    "Blue": (BLUE, NAVY, AQUA, WHITE),
    "Yellow": (YELLOW, OLIVE, WHITE, BLACK),
    "Red": (RED, MAROON, WHITE, BLACK),
}


def disc(size):
    """Pixels inside a disc filling the square, measured at pixel centres."""
    c = (size - 1) / 2.0
    r = size / 2.0
    return {(x, y) for y in range(size) for x in range(size)
            if (x - c) ** 2 + (y - c) ** 2 <= r * r - 0.5}


def face(size, colour, mood):
    fill, shade, glint, feature = SCHEMES[colour]
    inside = disc(size)
    c = (size - 1) / 2.0
    r = size / 2.0
    px = [[CLEAR] * size for _ in range(size)]
    for (x, y) in inside:
        edge = any(n not in inside for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
        d = math.hypot(x - c, y - c)
        angle = math.degrees(math.atan2(y - c, x - c))  # 0 right, 90 down
        if edge:
            px[y][x] = BLACK
        elif d > r - 2.6 and 0 < angle < 90:
            px[y][x] = shade
        elif r - 3.2 < d < r - 1.8 and -160 < angle < -110:
            px[y][x] = glint
        else:
            px[y][x] = fill
    for (x, y) in FEATURES[size]["eyes"] + FEATURES[size][mood]:
        px[y][x] = feature
    return px


def program_icon():
    """A sheet of text with a yellow smiling face on its corner: a kept copy of your typing."""
    size = 32
    px = [[CLEAR] * size for _ in range(size)]
    left, top, right, bottom, fold = 3, 1, 23, 28, 6  # sheet edges (inclusive), fold size
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            corner_x = x - (right - fold)  # 0..fold inside the folded corner's square
            corner_y = y - top
            if corner_x > 0 and corner_y < fold and corner_x > corner_y:
                continue  # cut away by the fold
            border = x in (left, right) or y in (top, bottom)
            px[y][x] = BLACK if border else WHITE
    for i in range(fold + 1):  # the folded flap: a silver triangle edged in black
        for j in range(i + 1):
            x, y = right - fold + j, top + i
            px[y][x] = BLACK if j in (0, i) or i == fold else SILVER
    for row, width in ((8, 12), (11, 13), (14, 11), (17, 8), (20, 6), (23, 8)):
        for x in range(left + 3, left + 3 + width):
            px[row][x] = GRAY
    for y, line in enumerate(face(16, "Yellow", "smile")):
        for x, p in enumerate(line):
            if p is not CLEAR:
                px[size - 16 + y][size - 16 + x] = p
    return px


def write_icons():
    folder = os.path.join(RESOURCES, "icons")
    os.makedirs(folder, exist_ok=True)
    faces = [("BlueFrown", "Blue", "frown"), ("YellowSmile", "Yellow", "smile"),
             ("YellowFrown", "Yellow", "frown"), ("RedSmile", "Red", "smile"),
             ("RedFrown", "Red", "frown")]
    for name, colour, mood in faces:
        write_ico(os.path.join(folder, name + ".ico"), [face(16, colour, mood)])
        write_ico(os.path.join(folder, name + "20.ico"), [face(20, colour, mood)])
    # Small places (a title bar) show the yellow smiling face, the sheet needs the room of 32.
    write_ico(os.path.join(folder, "Program.ico"), [face(16, "Yellow", "smile"), program_icon()])


# ---------------------------------------------------------------------------------------------
# Sounds

RATE = 22050


def tone(freq, seconds, volume=0.5, attack=0.006, decay=9.0, harmonics=((1, 1.0), (2, 0.25),
                                                                       (3, 0.08))):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        tail = min(1.0, (n - i) / (RATE * 0.01))  # no click at the end
        v = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in harmonics)
        out.append(volume * env * tail * v / 1.33)
    return out


def click(seconds, volume=0.35):
    """A soft shutter click: filtered noise from a fixed-seed generator, fading fast."""
    n = int(RATE * seconds)
    state = 12345
    out = []
    last = 0.0
    for i in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        noise = state / 0x3FFFFFFF - 1.0
        last = 0.55 * last + 0.45 * noise
        out.append(volume * last * math.exp(-i / (RATE * 0.006)))
    return out


def mix(*parts):
    """Lays (start_seconds, samples) parts over each other."""
    length = max(int(start * RATE) + len(s) for start, s in parts)
    out = [0.0] * length
    for start, samples in parts:
        o = int(start * RATE)
        for i, v in enumerate(samples):
            out[o + i] += v
    return out


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                    for v in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16,
                         1, 1, RATE, RATE * 2, 2, 16, b"data", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def write_sounds():
    c5, e5, g5, c6 = 523.25, 659.26, 783.99, 1046.50
    # Rising and falling two-note chimes for on and off; a click and a bright ping for a snap.
    write_wav(os.path.join(RESOURCES, "Snapkinon.wav"),
              mix((0.0, tone(e5, 0.16, decay=14)), (0.09, tone(c6, 0.24, decay=11))))
    write_wav(os.path.join(RESOURCES, "Snapkinoff.wav"),
              mix((0.0, tone(g5, 0.16, decay=14)), (0.09, tone(c5, 0.26, decay=11))))
    write_wav(os.path.join(RESOURCES, "Snapkinsnap.wav"),
              mix((0.0, click(0.04)), (0.025, tone(2 * g5 * 1.5, 0.18, volume=0.3, decay=22))))


if __name__ == "__main__":
    write_icons()
    write_sounds()
    print("icons and sounds written to", RESOURCES)
