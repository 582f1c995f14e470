#!/usr/bin/env python3
"""The word-card faces of cardhall as one grid: 12 x 2 cells, row 0 the small cards 一..十,
row 1 the big cards 壹..拾, columns 10 and 11 card backs; 二七十 and 贰柒拾 in red.

    cardart.py --out FILE [--cell 30x90] [--dim] [--marker STRIP]

--dim greys the faces (cards that may not be played); --marker paints each cell in its marker
colour (assets/README.md), so a window test can tell which cell was drawn.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets"))
import assetlib  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

SMALL = "一二三四五六七八九十"
BIG = "壹贰叁肆伍陆柒捌玖拾"
RED_RANKS = (2, 7, 10)


def face(w, h, glyph, red, big, dim):
    paper = (250, 240, 214) if not big else (236, 226, 250)
    ink = (200, 24, 24) if red else (24, 24, 24)
    if dim:
        paper = assetlib.blend(paper, (120, 120, 120), 0.55)
        ink = assetlib.blend(ink, (120, 120, 120), 0.5)
    cell = Image.new("RGB", (w, h), paper)
    draw = ImageDraw.Draw(cell)
    assetlib.outline_shape(draw, (0, 0, w - 1, h - 1), "round", (90, 60, 30), 1, radius=max(2, w // 8))
    # The top of the card must say which card it is: melds and the popup show only that part.
    top = assetlib.load_font("zenhei", int(w * 0.8))
    assetlib.draw_text_centred(draw, (1, 1, w - 1, w), glyph, top, ink)
    middle = assetlib.load_font("ukai", int(w * 0.9))
    assetlib.draw_text_centred(draw, (1, h // 2 - w // 2, w - 1, h // 2 + w // 2), glyph, middle, ink)
    if big:
        draw.line((3, h - 6, w - 4, h - 6), fill=ink, width=1)
    return assetlib.keyed(cell, assetlib.shape_mask((w, h), "round", max(2, w // 8)))


def back(w, h, dim):
    base = (30, 100, 60) if not dim else (70, 95, 80)
    cell = Image.new("RGB", (w, h), base)
    draw = ImageDraw.Draw(cell)
    for y in range(4, h - 4, 6):
        draw.line((3, y, w - 4, y), fill=assetlib.scale(base, 1.4), width=1)
    assetlib.outline_shape(draw, (0, 0, w - 1, h - 1), "round", (240, 220, 120), 1, radius=max(2, w // 8))
    return assetlib.keyed(cell, assetlib.shape_mask((w, h), "round", max(2, w // 8)))


def marker_cell(w, h, strip, index):
    rgb = assetlib.marker_colour(strip, index)
    cell = Image.new("RGB", (w, h), rgb)
    return assetlib.keyed(cell, assetlib.shape_mask((w, h), "rect"))


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--all", metavar="DIR", help="cards.bmp, cards_dim.bmp and cards_small.bmp into DIR")
    parser.add_argument("--cell", default="30x90")
    parser.add_argument("--dim", action="store_true")
    parser.add_argument("--marker", type=int, default=None)
    args = parser.parse_args(argv)
    if args.all:
        write_grid(os.path.join(args.all, "cards.bmp"), (30, 90), False, args.marker)
        write_grid(os.path.join(args.all, "cards_dim.bmp"), (30, 90), True, args.marker)
        write_grid(os.path.join(args.all, "cards_small.bmp"), (25, 75), False, args.marker)
        return 0
    if not args.out:
        raise assetlib.AssetError("--out or --all is needed")
    write_grid(args.out, assetlib.parse_size(args.cell), args.dim, args.marker)
    return 0


def write_grid(path, size, dim, marker):
    w, h = size
    grid = Image.new("RGB", (12 * w, 2 * h), assetlib.KEY_COLOUR)
    for row in range(2):
        for column in range(12):
            index = row * 12 + column
            if marker is not None:
                cell = marker_cell(w, h, marker, index)
            elif column >= 10:
                cell = back(w, h, dim)
            else:
                glyphs = SMALL if row == 0 else BIG
                cell = face(w, h, glyphs[column], column + 1 in RED_RANKS, row == 1, dim)
            grid.paste(cell, (column * w, row * h))
    assetlib.save_image(grid, path, "bmp")


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except assetlib.AssetError as error:
        print("cardart: %s" % error, file=sys.stderr)
        sys.exit(1)
