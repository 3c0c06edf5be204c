#!/usr/bin/env python3
"""The controller-button pictures the game shows for PlayStation, Xbox and
Switch controllers in place of its Nintendo 64 buttons.

Writes one game image (".wms": "wn", version 2, kind 0, colour format 8,
width, height, two zero words, padding to 32 bytes, then RGBA 5-5-5-1
big-endian pixels row by row) per button into the folder given, as the
program ships them in assets/pad_glyphs: a 16 x 16 button face in the
controller's colours with its label drawn in a 3 x 5 pixel font, and for the
four C buttons, which sit on the right stick, a stick with an arrow.

  pad_glyphs.py OUTPUT_FOLDER
"""

import os
import struct
import sys

SIZE = 16
FONT = {
    "A": ["###", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "Z": ["###", "..#", ".#.", "#..", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
}
SHAPES = {
    "cross": ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "square": ["#####", "#...#", "#...#", "#...#", "#####"],
}
ARROWS = {
    "up": ["..#..", ".###.", "#####", "..#..", "..#.."],
    "dn": ["..#..", "..#..", "#####", ".###.", "..#.."],
    "lf": ["..#..", ".##..", "#####", ".##..", "..#.."],
    "rt": ["..#..", "..##.", "#####", "..##.", "..#.."],
}
CLEAR = (0, 0, 0, 0)
DARK = (40, 40, 48, 255)
EDGE = (16, 16, 20, 255)
WHITE = (248, 248, 248, 255)

# Family prefix, button short name: face colour, ink colour and label.
FACES = {
    ("ps", "a"): (DARK, (120, 160, 248, 255), "cross"),
    ("ps", "b"): (DARK, (232, 136, 200, 255), "square"),
    ("ps", "z"): (DARK, WHITE, "L2"),
    ("ps", "l"): (DARK, WHITE, "L1"),
    ("ps", "r"): (DARK, WHITE, "R2"),
    ("xb", "a"): ((64, 168, 64, 255), WHITE, "A"),
    ("xb", "b"): ((48, 104, 216, 255), WHITE, "X"),
    ("xb", "z"): (DARK, WHITE, "LT"),
    ("xb", "l"): (DARK, WHITE, "LB"),
    ("xb", "r"): (DARK, WHITE, "RT"),
    ("sw", "a"): (DARK, WHITE, "B"),
    ("sw", "b"): (DARK, WHITE, "Y"),
    ("sw", "z"): (DARK, WHITE, "ZL"),
    ("sw", "l"): (DARK, WHITE, "L"),
    ("sw", "r"): (DARK, WHITE, "ZR"),
}


def face(colour):
    """A round button face with a darker rim."""
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if d <= centre - 1:
                pixels[y][x] = colour
            elif d <= centre + 0.5:
                pixels[y][x] = EDGE
    return pixels


def stamp(pixels, rows, colour):
    """Draws a pattern centred on the face."""
    height = len(rows)
    width = len(rows[0])
    top = (SIZE - height) // 2
    left = (SIZE - width) // 2
    for y, row in enumerate(rows):
        for x, cell in enumerate(row):
            if cell == "#":
                pixels[top + y][left + x] = colour


def label_rows(text):
    """The label's characters side by side, one blank column apart."""
    rows = []
    for line in range(5):
        rows.append(".".join(FONT[ch][line] for ch in text))
    return rows


def encode(pixels):
    header = b"wn" + bytes([2, 0]) + struct.pack(">IIIII", 8, SIZE, SIZE, 0, 0)
    header += bytes(32 - len(header))
    body = bytearray()
    for row in pixels:
        for r, g, b, a in row:
            value = (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (1 if a >= 128 else 0)
            body += struct.pack(">H", value)
    return header + bytes(body)


def write(folder, name, pixels):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(encode(pixels))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for (prefix, button), (colour, ink, label) in FACES.items():
        pixels = face(colour)
        stamp(pixels, SHAPES.get(label) or label_rows(label), ink)
        write(folder, f"{prefix}_{button}.wms", pixels)
    for direction, rows in ARROWS.items():
        pixels = face(DARK)
        stamp(pixels, rows, WHITE)
        write(folder, f"rs_{direction}.wms", pixels)


if __name__ == "__main__":
    main()
