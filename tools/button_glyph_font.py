#!/usr/bin/python3
"""Writes the UI's button-glyph font: one glyph for every keyboard key,
controller button and stick direction that the input mapping shows a binding
with, drawn from strokes on a small grid.

The font is the project's own design. Its family is "promptfont", the name
the UI asks for, and it sits at dideveui/assets/promptfont/promptfont.ttf.
Run it again after changing a glyph (it needs Debian's python3-fonttools):

    tools/button_glyph_font.py dideveui/assets/promptfont/promptfont.ttf
"""

import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS = 1000
ASCENT = 800
DESCENT = 200
# Caption strokes: letters on a 4 x 6 grid, scaled into the cap.
STROKE = 58
CAP_STROKE = 44

# Each character is a list of polylines on a grid 4 wide and 6 high (y up).
LETTERS = {
    "A": [[(0, 0), (0, 4), (2, 6), (4, 4), (4, 0)], [(0, 3), (4, 3)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(3, 3), (4, 2), (4, 1), (3, 0), (0, 0)]],
    "C": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1)]],
    "D": [[(0, 0), (0, 6), (2, 6), (4, 4), (4, 2), (2, 0), (0, 0)]],
    "E": [[(4, 6), (0, 6), (0, 0), (4, 0)], [(0, 3), (3, 3)]],
    "F": [[(4, 6), (0, 6), (0, 0)], [(0, 3), (3, 3)]],
    "G": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 6), (3, 6)], [(2, 6), (2, 0)], [(1, 0), (3, 0)]],
    "J": [[(4, 6), (4, 1), (3, 0), (1, 0), (0, 1)]],
    "K": [[(0, 0), (0, 6)], [(4, 6), (0, 2)], [(1, 3), (4, 0)]],
    "L": [[(0, 6), (0, 0), (4, 0)]],
    "M": [[(0, 0), (0, 6), (2, 3), (4, 6), (4, 0)]],
    "N": [[(0, 0), (0, 6), (4, 0), (4, 6)]],
    "O": [[(1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 1), (3, 0), (1, 0)]],
    "P": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)]],
    "Q": [[(1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 1), (3, 0), (1, 0)], [(2, 2), (4, 0)]],
    "R": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(2, 3), (4, 0)]],
    "S": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 4), (1, 3), (3, 3), (4, 2), (4, 1), (3, 0), (1, 0), (0, 1)]],
    "T": [[(0, 6), (4, 6)], [(2, 6), (2, 0)]],
    "U": [[(0, 6), (0, 1), (1, 0), (3, 0), (4, 1), (4, 6)]],
    "V": [[(0, 6), (2, 0), (4, 6)]],
    "W": [[(0, 6), (1, 0), (2, 3), (3, 0), (4, 6)]],
    "X": [[(0, 6), (4, 0)], [(0, 0), (4, 6)]],
    "Y": [[(0, 6), (2, 3), (4, 6)], [(2, 3), (2, 0)]],
    "Z": [[(0, 6), (4, 6), (0, 0), (4, 0)]],
    "0": [[(1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 1), (3, 0), (1, 0)], [(1, 1), (3, 5)]],
    "1": [[(1, 5), (2, 6), (2, 0)], [(1, 0), (3, 0)]],
    "2": [[(0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (0, 0), (4, 0)]],
    "3": [[(0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3), (1, 3)], [(3, 3), (4, 2), (4, 1), (3, 0), (1, 0), (0, 1)]],
    "4": [[(3, 0), (3, 6), (0, 2), (4, 2)]],
    "5": [[(4, 6), (0, 6), (0, 3), (3, 3), (4, 2), (4, 1), (3, 0), (0, 0)]],
    "6": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "7": [[(0, 6), (4, 6), (1, 0)]],
    "8": [[(1, 3), (0, 4), (0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3), (1, 3), (0, 2), (0, 1), (1, 0), (3, 0),
           (4, 1), (4, 2), (3, 3)]],
    "9": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 4), (1, 3), (4, 3)]],
    "+": [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    "-": [[(0, 3), (4, 3)]],
    " ": [],
}


def circle_points(cx, cy, radius, clockwise, count=48):
    step = -1 if clockwise else 1
    return [(cx + radius * math.cos(step * 2 * math.pi * i / count),
             cy + radius * math.sin(step * 2 * math.pi * i / count)) for i in range(count)]


def rounded_rect_points(x0, y0, x1, y1, radius, clockwise, per_corner=8):
    corners = [(x1 - radius, y1 - radius, 0), (x0 + radius, y1 - radius, 90),
               (x0 + radius, y0 + radius, 180), (x1 - radius, y0 + radius, 270)]
    points = []
    for cx, cy, start in corners:
        for i in range(per_corner + 1):
            angle = math.radians(start + 90 * i / per_corner)
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return list(reversed(points)) if clockwise else points


class Glyph:
    """Contours of one glyph; filled shapes run clockwise, holes the other way."""

    def __init__(self, width):
        self.width = width
        self.contours = []

    def polygon(self, points):
        self.contours.append([(round(x), round(y)) for x, y in points])

    def segment(self, a, b, width):
        (x0, y0), (x1, y1) = a, b
        length = math.hypot(x1 - x0, y1 - y0)
        if length == 0:
            return
        # Square caps half a stroke past each end, so that joints close.
        dx, dy = (x1 - x0) / length * width / 2, (y1 - y0) / length * width / 2
        nx, ny = -dy, dx
        self.polygon([(x0 - dx + nx, y0 - dy + ny), (x1 + dx + nx, y1 + dy + ny),
                      (x1 + dx - nx, y1 + dy - ny), (x0 - dx - nx, y0 - dy - ny)])

    def polyline(self, points, width):
        for a, b in zip(points, points[1:]):
            self.segment(a, b, width)

    def ring(self, outer, inner):
        self.polygon(outer)
        self.polygon(inner)

    def text(self, label, x, y, height, stroke):
        """Stroke letters with their baseline at y; returns the width drawn."""
        unit = height / 6
        advance = 5.5 * unit
        for index, character in enumerate(label):
            left = x + index * advance
            for line in LETTERS[character]:
                self.polyline([(left + gx * unit, y + gy * unit) for gx, gy in line], stroke)
        return text_width(label, height)

    def draw(self, pen):
        for contour in self.contours:
            pen.moveTo(contour[0])
            for point in contour[1:]:
                pen.lineTo(point)
            pen.closePath()


def text_width(label, height):
    unit = height / 6
    return (5.5 * len(label) - 1.5) * unit


# Keycaps: a rounded frame with the key's caption inside.
CAP_BOTTOM, CAP_TOP = -60, 700
CAP_FRAME = 56


def keycap(label, arrow=None):
    caption_height = 300 if len(label) <= 2 else 230
    inner_width = max(text_width(label, caption_height) if label else 300, 300)
    width = inner_width + 2 * (CAP_FRAME + 110)
    glyph = Glyph(width + 80)
    x0, x1 = 40, 40 + width
    glyph.ring(rounded_rect_points(x0, CAP_BOTTOM, x1, CAP_TOP, 120, True),
               rounded_rect_points(x0 + CAP_FRAME, CAP_BOTTOM + CAP_FRAME, x1 - CAP_FRAME, CAP_TOP - CAP_FRAME, 70,
                                   False))
    middle_x, middle_y = (x0 + x1) / 2, (CAP_BOTTOM + CAP_TOP) / 2
    if arrow is not None:
        draw_arrow(glyph, middle_x, middle_y, 170, arrow, STROKE)
    else:
        glyph.text(label, middle_x - text_width(label, caption_height) / 2, middle_y - caption_height / 2,
                   caption_height, CAP_STROKE)
    return glyph


def draw_arrow(glyph, cx, cy, size, direction, stroke):
    # Direction as (dx, dy); the shaft runs through the centre.
    dx, dy = direction
    tip = (cx + dx * size, cy + dy * size)
    tail = (cx - dx * size, cy - dy * size)
    glyph.segment(tail, tip, stroke)
    for turn in (1, -1):
        # The head's two strokes leave the tip at 135 degrees either side.
        angle = math.atan2(dy, dx) + turn * math.radians(140)
        glyph.segment(tip, (tip[0] + math.cos(angle) * size * 0.6, tip[1] + math.sin(angle) * size * 0.6), stroke)


# Controller parts: round face buttons, shoulder and trigger tabs, sticks and
# the pad's four arms.
BUTTON_RADIUS = 360
CENTRE_Y = (CAP_BOTTOM + CAP_TOP) / 2


def round_button(draw_inside):
    glyph = Glyph(2 * BUTTON_RADIUS + 120)
    cx = BUTTON_RADIUS + 60
    glyph.ring(circle_points(cx, CENTRE_Y, BUTTON_RADIUS, True),
               circle_points(cx, CENTRE_Y, BUTTON_RADIUS - CAP_FRAME, False))
    draw_inside(glyph, cx, CENTRE_Y)
    return glyph


def lettered_button(label):
    def inside(glyph, cx, cy):
        height = 300 if len(label) == 1 else 220
        glyph.text(label, cx - text_width(label, height) / 2, cy - height / 2, height, CAP_STROKE)
    return round_button(inside)


def shape_button(shape):
    def inside(glyph, cx, cy):
        r = 150
        if shape == "cross":
            glyph.segment((cx - r, cy - r), (cx + r, cy + r), STROKE)
            glyph.segment((cx - r, cy + r), (cx + r, cy - r), STROKE)
        elif shape == "circle":
            glyph.ring(circle_points(cx, cy, r + STROKE / 2, True), circle_points(cx, cy, r - STROKE / 2, False))
        elif shape == "square":
            glyph.polyline([(cx - r, cy - r), (cx - r, cy + r), (cx + r, cy + r), (cx + r, cy - r), (cx - r, cy - r)],
                           STROKE)
        elif shape == "triangle":
            top, left, right = (cx, cy + r * 1.1), (cx - r * 1.15, cy - r * 0.8), (cx + r * 1.15, cy - r * 0.8)
            glyph.polyline([left, top, right, left], STROKE)
    return round_button(inside)


def tab_button(label, rounded_top):
    """A shoulder or trigger: a wide tab, rounded on its outer edge."""
    caption_height = 260
    width = max(text_width(label, caption_height) + 260, 560)
    glyph = Glyph(width + 80)
    x0, x1 = 40, 40 + width
    radius = 260 if rounded_top else 110
    glyph.ring(rounded_rect_points(x0, CAP_BOTTOM + 60, x1, CAP_TOP - 60, radius, True),
               rounded_rect_points(x0 + CAP_FRAME, CAP_BOTTOM + 60 + CAP_FRAME, x1 - CAP_FRAME,
                                   CAP_TOP - 60 - CAP_FRAME, max(radius - CAP_FRAME, 20), False))
    glyph.text(label, (x0 + x1) / 2 - text_width(label, caption_height) / 2, CENTRE_Y - caption_height / 2,
               caption_height, CAP_STROKE)
    return glyph


def stick(label, direction):
    """A stick: its letter in a ring, with an arrow outside when it is pushed."""
    def inside(glyph, cx, cy):
        height = 260
        if direction is None:
            glyph.text(label, cx - text_width(label, height) / 2, cy - height / 2, height, CAP_STROKE)
            return
        dx, dy = direction
        # The letter moves against the push; the arrow points along it.
        glyph.text(label, cx - text_width(label, 200) / 2 - dx * 110, cy - 100 - dy * 110, 200, CAP_STROKE)
        draw_arrow(glyph, cx + dx * 170, cy + dy * 170, 90, direction, CAP_STROKE)
    return round_button(inside)


def pad_arm(direction):
    """The pad as a plus with the pressed arm filled."""
    glyph = Glyph(2 * BUTTON_RADIUS + 120)
    cx, cy = BUTTON_RADIUS + 60, CENTRE_Y
    arm, half = BUTTON_RADIUS, 120
    outline = [(cx - half, cy + arm), (cx + half, cy + arm), (cx + half, cy + half), (cx + arm, cy + half),
               (cx + arm, cy - half), (cx + half, cy - half), (cx + half, cy - arm), (cx - half, cy - arm),
               (cx - half, cy - half), (cx - arm, cy - half), (cx - arm, cy + half), (cx - half, cy + half)]
    glyph.polyline(outline + [outline[0]], CAP_STROKE)
    if direction is not None:
        dx, dy = direction
        # The pressed arm, from the centre square to its end.
        ax0 = cx - half if dx == 0 else (cx + half if dx > 0 else cx - arm)
        ax1 = cx + half if dx == 0 else (cx + arm if dx > 0 else cx - half)
        ay0 = cy - half if dy == 0 else (cy + half if dy > 0 else cy - arm)
        ay1 = cy + half if dy == 0 else (cy + arm if dy > 0 else cy - half)
        glyph.polygon([(ax0, ay0), (ax0, ay1), (ax1, ay1), (ax1, ay0)])
    return glyph


def small_button(label):
    """Start, back and the like: a pill with a short caption."""
    return tab_button(label, True)


RIGHT, LEFT, UP, DOWN = (1, 0), (-1, 0), (0, 1), (0, -1)


def glyph_table():
    glyphs = {}
    for index in range(26):
        letter = chr(ord("A") + index)
        glyphs[0xFF21 + index] = keycap(letter)
        glyphs[ord(letter)] = plain(letter)
    for digit in range(10):
        glyphs[0xFF10 + digit] = keycap(str(digit))
        glyphs[ord(str(digit))] = plain(str(digit))
    for number in range(12):
        glyphs[0x2460 + number] = keycap("F" + str(number + 1))
    named_keys = {
        0x242B: "TAB", 0x242C: "CAP", 0x242D: "BS", 0x242E: "ENT", 0x242F: "ESC", 0x2429: "SH",
        0x2430: "PRT", 0x2431: "SCR", 0x2432: "PAU", 0x2433: "NUM", 0x2434: "INS", 0x2435: "HOM",
        0x2436: "PGU", 0x2437: "DEL", 0x2438: "END", 0x2439: "PGD", 0x243A: "SPC",
    }
    for code_point, label in named_keys.items():
        glyphs[code_point] = keycap(label)
    for code_point, direction in {0x23F4: LEFT, 0x23F5: RIGHT, 0x23F6: UP, 0x23F7: DOWN}.items():
        glyphs[code_point] = keycap("", direction)

    # Face buttons: symbols in one style, letters in the other.
    for code_point, shape in {0x21E3: "cross", 0x21E2: "circle", 0x21E0: "square", 0x21E1: "triangle"}.items():
        glyphs[code_point] = shape_button(shape)
    for code_point, label in {0x21A7: "A", 0x21A6: "B", 0x21A4: "X", 0x21A5: "Y"}.items():
        glyphs[code_point] = lettered_button(label)
    small = {0x2206: "SEL", 0x21FA: "BCK", 0x21F9: "HOM", 0x2208: "STA", 0x21FB: "STA", 0x21E5: "M1",
             0x2207: "PAD", 0x21E7: "PAD", 0x2276: "P1", 0x2277: "P2", 0x2278: "P3", 0x2279: "P4"}
    for code_point, label in small.items():
        glyphs[code_point] = small_button(label)
    for code_point, label in {0x21BA: "L", 0x21BB: "R"}.items():
        glyphs[code_point] = stick(label, None)
    shoulders = {0x21B0: "L1", 0x21B1: "R1", 0x2198: "LB", 0x2199: "RB"}
    for code_point, label in shoulders.items():
        glyphs[code_point] = tab_button(label, False)
    triggers = {0x21B2: "L2", 0x21B3: "R2", 0x2196: "LT", 0x2197: "RT", 0x21DC: "LT", 0x21DD: "RT"}
    for code_point, label in triggers.items():
        glyphs[code_point] = tab_button(label, True)
    for code_point, direction in {0x219F: UP, 0x21A1: DOWN, 0x219E: LEFT, 0x21A0: RIGHT}.items():
        glyphs[code_point] = pad_arm(direction)
    sticks = {0x21C0: ("L", RIGHT), 0x21BC: ("L", LEFT), 0x21C2: ("L", DOWN), 0x21BE: ("L", UP),
              0x21C1: ("R", RIGHT), 0x21BD: ("R", LEFT), 0x21C3: ("R", DOWN), 0x21BF: ("R", UP)}
    for code_point, (label, direction) in sticks.items():
        glyphs[code_point] = stick(label, direction)
    return glyphs


def plain(character):
    """A letter or digit on its own: the mapping writes a key that has no
    code point of its own as such characters beside or instead of a cap
    ("L" and the Shift cap, "F13"), and the ligatures below draw the whole
    name in one cap."""
    height = 560
    glyph = Glyph(text_width(character, height) + 200)
    glyph.text(character, 100, 0, height, STROKE)
    return glyph


def glyph_name(code):
    return "uni%04X" % code


def key_names():
    """Keys the mapping names in several characters, each with the cap that
    draws the whole name: the texts as the mapping writes them, by the name
    of their glyph and the cap's caption."""
    names = {"key_L_shift": ("L\u2429", "L SH"), "key_R_shift": ("R\u2429", "R SH")}
    for number in range(13, 25):
        names["key_F%d" % number] = ("F%d" % number, "F%d" % number)
    return names


def ligatures():
    # Required ligatures: a shaper applies them whatever features the text
    # asks for, so a multi-part key name never falls apart into a letter
    # beside a cap.
    rules = ["    sub %s by %s;" % (" ".join(glyph_name(ord(c)) for c in text), name)
             for name, (text, _) in key_names().items()]
    return "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\nfeature rlig {\n%s\n} rlig;\n" % "\n".join(rules)


def build(path):
    table = glyph_table()
    codes = sorted(table)
    glyphs = {glyph_name(code): table[code] for code in codes}
    glyphs.update({name: keycap(caption) for name, (_, caption) in key_names().items()})
    order = [".notdef", "space"] + [glyph_name(code) for code in codes] + list(key_names())
    builder = FontBuilder(UNITS, isTTF=True)
    builder.setupGlyphOrder(order)
    cmap = {32: "space"}
    cmap.update({code: glyph_name(code) for code in codes})
    builder.setupCharacterMap(cmap)
    outlines = {}
    metrics = {}
    for name in (".notdef", "space"):
        outlines[name] = TTGlyphPen(None).glyph()
        metrics[name] = (400, 0)
    for name, glyph in glyphs.items():
        pen = TTGlyphPen(None)
        glyph.draw(pen)
        outlines[name] = pen.glyph()
        metrics[name] = (round(glyph.width), 0)
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "promptfont", "styleName": "Regular",
                            "copyright": "Velmor's own button glyphs", "version": "Version 1.0"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()
    builder.addOpenTypeFeatures(ligatures())
    builder.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: button_glyph_font.py OUTPUT.ttf")
    build(sys.argv[1])
