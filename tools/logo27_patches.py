#!/usr/bin/env python3
"""The product's logo patches over the game's six title images.

Writes one image patch (".ovl": "LOV1", x, y, width, height as big-endian
16-bit values, then RGBA bytes row by row) per title image into the folder
given, as the program ships them in art/logo27: a red "2027" badge drawn
with a 3 x 5 pixel font, placed where each title image has room for it.

  logo27_patches.py OUTPUT_FOLDER
"""

import os
import struct
import sys

DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
}
SCALE = 2
PAD = 3
RED = (200, 24, 36, 255)
EDGE = (120, 10, 20, 255)
WHITE = (255, 255, 255, 255)

# Each title image and the top-left corner of its badge: the title
# background's is in the corner whose old logo is painted out first.
PLACES = {
    "quarntit": (16, 16),
    "nf_bg": (440, 24),
    "quarnmm": (8, 8),
    "quarn_logo": (0, 0),
    "quarnlogo": (4, 4),
    "quarn2000": (4, 4),
}


def badge(text):
    glyph_width = 3 * SCALE
    width = 2 * PAD + len(text) * glyph_width + (len(text) - 1) * SCALE
    height = 2 * PAD + 5 * SCALE
    pixels = []
    for y in range(height):
        for x in range(width):
            edge = x in (0, width - 1) or y in (0, height - 1)
            colour = EDGE if edge else RED
            gx, gy = x - PAD, y - PAD
            if 0 <= gy < 5 * SCALE and gx >= 0:
                index, within = divmod(gx, glyph_width + SCALE)
                if index < len(text) and within < glyph_width:
                    if DIGITS[text[index]][gy // SCALE][within // SCALE] == "#":
                        colour = WHITE
            pixels.append(colour)
    return width, height, pixels


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    width, height, pixels = badge("2027")
    for name, (x, y) in PLACES.items():
        with open(os.path.join(folder, name + ".ovl"), "wb") as f:
            f.write(b"LOV1" + struct.pack(">HHHH", x, y, width, height))
            f.write(b"".join(bytes(p) for p in pixels))


if __name__ == "__main__":
    main()
