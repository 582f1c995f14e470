#!/usr/bin/python3
"""The mahjong table's tile pictures: the five face strips (43 cells each: back, 9 characters,
9 bamboo, 9 circles, 4 winds, 3 dragons, 8 flowers), the three backs of the other players'
hidden hands and the four wall pieces. Faces are drawn, not written: characters with their
numeral over 万, bamboo as green sticks, circles as rings, winds and dragons as glyphs, flowers
as a coloured glyph. Magenta is the transparent colour outside each tile.

    tiles.py --outdir DIR        writes every file named in OUTPUTS below
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
import assetlib  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

KEY = assetlib.KEY_COLOUR
FACE = (250, 246, 232)
EDGE = (90, 80, 60)
BACK = (30, 120, 80)
SIDE = (235, 220, 170)
RED = (200, 30, 30)
GREEN = (20, 130, 60)
BLUE = (30, 60, 170)
BLACK = (20, 20, 20)

NUMERALS = "一二三四五六七八九"
WINDS = "东南西北"
FLOWERS = "春夏秋冬梅兰竹菊"

# Strips: file, cell size, the face's depth edge (pixels of tile side shown below the face).
STRIPS = [
    ("tile_own.bmp", (42, 60), 6),        # 160: the own hand, upright
    ("tile_bottom.bmp", (26, 36), 5),     # 156: own seat's discards and melds, the result window
    ("tile_top.bmp", (26, 36), 5),        # 159: the seat opposite
    ("tile_left.bmp", (33, 32), 6),       # 157: the seat at the left, lying sideways
    ("tile_right.bmp", (33, 32), 6),      # 158: the seat at the right, lying sideways
]
# Single pictures: file, size, kind.
SINGLES = [
    ("back_top.bmp", (26, 37), "back-upright"),    # 163
    ("back_left.bmp", (19, 49), "back-side"),      # 161
    ("back_right.bmp", (19, 49), "back-side"),     # 162
    ("wall_upright.bmp", (22, 25), "wall"),        # 155
    ("wall_long.bmp", (17, 27), "wall"),           # 154
    ("wall_stack_upright.bmp", (22, 34), "stack"),  # 153
    ("wall_stack_long.bmp", (17, 37), "stack"),     # 152
]
OUTPUTS = [name for name, _, _ in STRIPS] + [name for name, _, _ in SINGLES]


def tile_body(size, depth, face_colour):
    """A rounded tile: the face on top of a darker side band of `depth` pixels."""
    w, h = size
    img = Image.new("RGB", size, KEY)
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=3, fill=SIDE, outline=EDGE)
    draw.rounded_rectangle((0, 0, w - 1, h - 1 - depth), radius=3, fill=face_colour, outline=EDGE)
    return img, (2, 2, w - 3, h - 3 - depth)


def glyph(draw, box, text, colour, scale=1.0):
    x0, y0, x1, y1 = box
    font = assetlib.fit_font("zenhei", text, (x1 - x0) * scale, (y1 - y0) * scale)
    assetlib.draw_text_centred(draw, box, text, font, colour)


def draw_characters(draw, box, value):
    x0, y0, x1, y1 = box
    mid = (y0 + y1) // 2
    glyph(draw, (x0, y0, x1, mid), NUMERALS[value - 1], BLACK)
    glyph(draw, (x0, mid, x1, y1), "万", RED)


def grid(count):
    """Rows of marks for 1-9: how many in each row."""
    return {1: [1], 2: [1, 1], 3: [1, 1, 1], 4: [2, 2], 5: [2, 1, 2], 6: [3, 3], 7: [1, 3, 3],
            8: [3, 2, 3], 9: [3, 3, 3]}[count]


def place_marks(box, count):
    x0, y0, x1, y1 = box
    rows = grid(count)
    cell_h = (y1 - y0 + 1) / len(rows)
    marks = []
    for r, n in enumerate(rows):
        cell_w = (x1 - x0 + 1) / n
        for c in range(n):
            cx = x0 + cell_w * (c + 0.5)
            cy = y0 + cell_h * (r + 0.5)
            marks.append((cx, cy, cell_w, cell_h))
    return marks


def draw_bamboo(draw, box, value):
    if value == 1:  # the bird of one bamboo, drawn as a green stick with a red head
        x0, y0, x1, y1 = box
        cx = (x0 + x1) // 2
        draw.ellipse((cx - 3, y0 + 1, cx + 3, y0 + 7), fill=RED)
        draw.rectangle((cx - 2, y0 + 7, cx + 2, y1 - 1), fill=GREEN)
        return
    for i, (cx, cy, cw, ch) in enumerate(place_marks(box, value)):
        half_w = max(1, int(cw * 0.22))
        half_h = max(2, int(ch * 0.42))
        colour = RED if value in (5, 7, 9) and i == value // 2 else GREEN
        draw.rectangle((cx - half_w, cy - half_h, cx + half_w, cy + half_h), fill=colour)
        draw.line((cx - half_w, cy, cx + half_w, cy), fill=FACE)


def draw_circles(draw, box, value):
    for i, (cx, cy, cw, ch) in enumerate(place_marks(box, value)):
        r = max(2, int(min(cw, ch) * 0.42))
        colour = RED if (value == 1 or i % 3 == 1) else BLUE
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), outline=colour, fill=FACE, width=max(1, r // 3))
        draw.ellipse((cx - r // 3, cy - r // 3, cx + r // 3, cy + r // 3), fill=colour)


def draw_face(draw, box, cell):
    if 1 <= cell <= 9:
        draw_characters(draw, box, cell)
    elif 10 <= cell <= 18:
        draw_bamboo(draw, box, cell - 9)
    elif 19 <= cell <= 27:
        draw_circles(draw, box, cell - 18)
    elif 28 <= cell <= 31:
        glyph(draw, box, WINDS[cell - 28], BLACK)
    elif cell == 32:
        glyph(draw, box, "中", RED)
    elif cell == 33:
        glyph(draw, box, "發", GREEN)
    elif cell == 34:  # white dragon: an empty blue frame
        x0, y0, x1, y1 = box
        draw.rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), outline=BLUE, width=2)
    else:
        flower = cell - 35
        colour = RED if flower < 4 else BLUE
        x0, y0, x1, y1 = box
        mid = y0 + (y1 - y0) * 2 // 3
        glyph(draw, (x0, y0, x1, mid), FLOWERS[flower], colour)
        glyph(draw, (x0, mid, x1, y1), str(flower % 4 + 1), colour)


def tile_cell(size, depth, cell):
    if cell == 0:
        img, _ = tile_body(size, depth, BACK)
        return img
    img, box = tile_body(size, depth, FACE)
    draw_face(ImageDraw.Draw(img), box, cell)
    return img


def single(size, kind):
    w, h = size
    if kind == "back-upright":
        img, _ = tile_body(size, 6, BACK)
        return img
    img = Image.new("RGB", size, KEY)
    draw = ImageDraw.Draw(img)
    if kind == "back-side":  # a hidden tile seen edge-on from the side
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=3, fill=SIDE, outline=EDGE)
        draw.rounded_rectangle((0, 0, w - 6, h - 1), radius=3, fill=BACK, outline=EDGE)
    elif kind == "wall":      # one tile lying in the wall: its back on top
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=2, fill=SIDE, outline=EDGE)
        draw.rounded_rectangle((0, 0, w - 1, h - 6), radius=2, fill=BACK, outline=EDGE)
    else:                     # two tiles stacked
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=2, fill=SIDE, outline=EDGE)
        draw.rounded_rectangle((0, 0, w - 1, h - 13), radius=2, fill=BACK, outline=EDGE)
        draw.line((1, h - 7, w - 2, h - 7), fill=EDGE)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--outdir", required=True)
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    for name, size, depth in STRIPS:
        cells = [tile_cell(size, depth, c) for c in range(43)]
        assetlib.save_image(assetlib.side_by_side(cells), os.path.join(args.outdir, name), "bmp")
    for name, size, kind in SINGLES:
        assetlib.save_image(single(size, kind), os.path.join(args.outdir, name), "bmp")


if __name__ == "__main__":
    main()
