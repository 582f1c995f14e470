#!/usr/bin/python3
"""Generates the suite's pictures and sounds at build time.

    gen.py KIND --out FILE [options]      one file (KIND: strip, buttons, bitmap, face, tga,
                                          gif, emoticon, voice, tone, icon, cursor)
    gen.py batch --manifest FILE --outdir DIR [--jobs N] [--list]
                                          one line 'KIND OUTNAME options...' per file

See assets/README.md for the options of each kind and the marker colour formula.
"""
import argparse
import multiprocessing
import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import assetlib as lib  # noqa: E402
from assetlib import AssetError  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402


class Parser(argparse.ArgumentParser):
    """Raises instead of exiting, so a bad batch line names its line number."""

    def error(self, message):
        raise AssetError(message)


def split_list(text, separator):
    return [] if text is None or text == "" else text.split(separator)


def add_common(parser, marker=False, shape=True):
    parser.add_argument("--out", required=True)
    if shape:
        parser.add_argument("--shape", default="rect", choices=lib.SHAPES)
        parser.add_argument("--radius", type=int, help="corner radius of 'round'")
    if marker:
        parser.add_argument("--marker", action="store_true",
                            help="flat marker colours instead of the picture")
        parser.add_argument("--marker-strip", type=int, default=0)


def add_text(parser, text_default="#000000"):
    parser.add_argument("--font", default=lib.DEFAULT_FONT,
                        help="zenhei, microhei, ukai, uming or a font file")
    parser.add_argument("--font-size", type=int, help="pixels; default: fit the cell")
    parser.add_argument("--text-colour", default=text_default)


# --- strip --------------------------------------------------------------------------------

def strip_parser():
    p = Parser(prog="gen.py strip")
    add_common(p, marker=True)
    add_text(p)
    p.add_argument("--cell", required=True, help="WxH of one cell")
    p.add_argument("--cells", type=int, help="cell count; default: the number of texts")
    p.add_argument("--texts", help="one glyph text per cell, separated by --separator")
    p.add_argument("--sub-texts", help="a second, small line per cell")
    p.add_argument("--separator", default="|")
    p.add_argument("--fill", default="#F4EBD0")
    p.add_argument("--border", help="outline colour of the shape")
    p.add_argument("--border-width", type=int, default=1)
    p.add_argument("--sub-font-size", type=int)
    p.add_argument("--key", default="#FF00FF", help="colour outside the shape")
    return p


def gen_strip(a):
    cell_w, cell_h = lib.parse_size(a.cell)
    texts = split_list(a.texts, a.separator)
    subs = split_list(a.sub_texts, a.separator)
    count = a.cells if a.cells is not None else max(len(texts), len(subs), 1)
    if count < 1 or count > 4096:
        raise AssetError("cell count %d out of range" % count)
    if len(texts) > count or len(subs) > count:
        raise AssetError("%d texts for %d cells" % (max(len(texts), len(subs)), count))
    key = lib.parse_colour(a.key)
    mask = lib.shape_mask((cell_w, cell_h), a.shape, a.radius)
    cells = []
    for index in range(count):
        if a.marker:
            cell = Image.new("RGB", (cell_w, cell_h),
                             lib.rgb_of(lib.marker_colour(a.marker_strip, index)))
        else:
            text = texts[index] if index < len(texts) else ""
            sub = subs[index] if index < len(subs) else ""
            cell = draw_cell((cell_w, cell_h), a, text, sub)
        cells.append(lib.keyed(cell, mask, key))
    return save_bmp(lib.side_by_side(cells), a.out)


def draw_cell(size, a, text, sub):
    w, h = size
    fill = lib.parse_colour(a.fill)
    ink = lib.parse_colour(a.text_colour)
    cell = Image.new("RGB", size, fill)
    draw = ImageDraw.Draw(cell)
    glyph_box = (0, 0, w, h)
    if sub:
        split = h * 2 // 3
        glyph_box = (0, 0, w, split)
        sub_font = lib.fit_font(a.font, sub, w, h - split, a.sub_font_size)
        lib.draw_text_centred(draw, (0, split, w, h), sub, sub_font, ink)
    if text:
        font = lib.fit_font(a.font, text, glyph_box[2], glyph_box[3], a.font_size)
        lib.draw_text_centred(draw, glyph_box, text, font, ink)
    if a.border:
        lib.outline_shape(draw, (0, 0, w - 1, h - 1), a.shape, lib.parse_colour(a.border),
                          a.border_width, a.radius)
    return cell


def save_bmp(image, out):
    lib.save_image(image, out, "bmp")
    return [out]


# --- buttons ------------------------------------------------------------------------------

def buttons_parser():
    p = Parser(prog="gen.py buttons")
    add_common(p, marker=True)
    add_text(p, text_default="#FFFFFF")
    p.add_argument("--size", required=True, help="WxH of one state")
    p.add_argument("--states", type=int, default=5, choices=(4, 5))
    p.add_argument("--text", default="", help="caption")
    p.add_argument("--fill", default="#3A7BC8")
    p.add_argument("--order",
                   help="'messenger' or comma-separated state names: a widget's own order")
    p.add_argument("--key", default="#FF00FF", help="colour outside the shape")
    return p


def state_order(a):
    default = lib.BUTTON_ORDER_5 if a.states == 5 else lib.BUTTON_ORDER_4
    if not a.order:
        return default
    if a.order == "messenger" and a.states == 5:
        return lib.BUTTON_ORDER_MESSENGER
    order = tuple(name.strip() for name in a.order.split(","))
    if sorted(order) != sorted(default):
        raise AssetError("--order must name each of %s once" % ", ".join(default))
    return order


def gen_buttons(a):
    size = lib.parse_size(a.size)
    key = lib.parse_colour(a.key)
    mask = lib.shape_mask(size, a.shape, a.radius)
    cells = []
    for index, state in enumerate(state_order(a)):
        if a.marker:
            cell = Image.new("RGB", size, lib.rgb_of(lib.marker_colour(a.marker_strip, index)))
        else:
            cell = draw_button_state(size, state, a)
        cells.append(lib.keyed(cell, mask, key))
    return save_bmp(lib.side_by_side(cells), a.out)


def draw_button_state(size, state, a):
    w, h = size
    base = lib.parse_colour(a.fill)
    ink = lib.parse_colour(a.text_colour)
    face = {
        "normal": base,
        "pressed": lib.scale(base, 0.7),
        "hover": lib.blend(base, (255, 255, 255), 0.35),
        "focus": base,
        "disabled": lib.blend(lib.grey(base), (255, 255, 255), 0.45),
    }[state]
    cell = Image.new("RGB", size, face)
    draw = ImageDraw.Draw(cell)
    edge = (0, 0, w - 1, h - 1)
    if state == "pressed":
        lib.outline_shape(draw, edge, a.shape, lib.scale(base, 0.35), 2, a.radius)
    else:
        lib.outline_shape(draw, edge, a.shape, lib.scale(face, 0.55), 1, a.radius)
    if state == "focus" and w > 8 and h > 8:
        ring = (3, 3, w - 4, h - 4)
        radius = None if a.radius is None else max(1, a.radius - 3)
        lib.outline_shape(draw, ring, a.shape, (255, 214, 0), 1, radius)
    if a.text:
        colour = (150, 150, 150) if state == "disabled" else ink
        shift = 1 if state == "pressed" else 0
        font = lib.fit_font(a.font, a.text, w, h, a.font_size)
        lib.draw_text_centred(draw, (shift, shift, w + shift, h + shift), a.text, font, colour)
    return cell


# --- bitmap -------------------------------------------------------------------------------

def bitmap_parser():
    p = Parser(prog="gen.py bitmap")
    add_common(p, marker=True)
    add_text(p)
    p.add_argument("--size", required=True, help="WxH")
    p.add_argument("--fill", default="#2E6B3A", help="background colour (top of a gradient)")
    p.add_argument("--gradient", help="bottom colour: a vertical gradient from --fill")
    p.add_argument("--text", default="")
    p.add_argument("--border", help="border colour")
    p.add_argument("--border-width", type=int, default=1)
    p.add_argument("--band", help="TOP,BOTTOM,COLOUR: rows TOP to BOTTOM - 1 in one colour")
    p.add_argument("--format", choices=("bmp", "png", "jpg"),
                   help="default: from the file name, else bmp")
    p.add_argument("--marker-cell", type=int, default=0)
    return p


def gen_bitmap(a):
    size = lib.parse_size(a.size)
    fmt = a.format or {".png": "png", ".jpg": "jpg", ".jpeg": "jpg"}.get(
        os.path.splitext(a.out)[1].lower(), "bmp")
    if a.marker:
        image = Image.new("RGB", size, lib.rgb_of(lib.marker_colour(a.marker_strip,
                                                                    a.marker_cell)))
    else:
        top = lib.parse_colour(a.fill)
        if a.gradient:
            image = lib.gradient(size, top, lib.parse_colour(a.gradient))
        else:
            image = Image.new("RGB", size, top)
        draw = ImageDraw.Draw(image)
        if a.band:
            top_row, bottom_row, colour = parse_band(a.band, size[1])
            draw.rectangle((0, top_row, size[0] - 1, bottom_row - 1), fill=colour)
        if a.text:
            font = lib.fit_font(a.font, a.text, size[0], size[1], a.font_size)
            lib.draw_text_centred(draw, (0, 0) + size, a.text, font,
                                  lib.parse_colour(a.text_colour))
        if a.border:
            lib.outline_shape(draw, (0, 0, size[0] - 1, size[1] - 1), a.shape,
                              lib.parse_colour(a.border), a.border_width, a.radius)
    if a.shape != "rect":
        image = lib.keyed(image, lib.shape_mask(size, a.shape, a.radius))
    lib.save_image(image, a.out, fmt)
    return [a.out]


def parse_band(text, height):
    parts = text.split(",", 2)
    try:
        top_row, bottom_row = int(parts[0]), int(parts[1])
    except (ValueError, IndexError) as error:
        raise AssetError("bad --band %r (TOP,BOTTOM,COLOUR)" % text) from error
    if len(parts) != 3 or not 0 <= top_row < bottom_row <= height:
        raise AssetError("bad --band %r (TOP,BOTTOM,COLOUR within the height)" % text)
    return top_row, bottom_row, lib.parse_colour(parts[2])


# --- face ---------------------------------------------------------------------------------

# A player's picture: head and shoulders on a plain ground. The number picks the colours and the
# hair, so players are told apart at a glance; the same number gives the same face.
FACE_GROUNDS = ["#9cc4e4", "#e4c89c", "#b4dcb0", "#dcb4d4", "#c8c8e8", "#e8d8a8"]
FACE_SKINS = ["#f2d3b3", "#e0b48c", "#c68e62", "#f6dcc8", "#a8744e"]
FACE_HAIRS = ["#2a1a10", "#6a3a18", "#101010", "#b07a30", "#707070", "#8a2a18"]
FACE_SHIRTS = ["#c03030", "#2f6fbf", "#2f8f4f", "#8f4fbf", "#d08020", "#3a3a3a"]


def face_parser():
    p = Parser(prog="gen.py face")
    add_common(p, marker=True, shape=False)
    p.add_argument("--size", default="128x96", help="WxH")
    p.add_argument("--gender", required=True, choices=("male", "female"))
    p.add_argument("--number", type=int, default=1, help="1 and up: colours and hair")
    return p


def pick(colours, index):
    return lib.parse_colour(colours[index % len(colours)])


def gen_face(a):
    w, h = lib.parse_size(a.size)
    if a.number < 1:
        raise AssetError("--number must be 1 or more")
    female = a.gender == "female"
    if a.marker:
        # Male faces are cells 0, 2, 4...; female faces 1, 3, 5...
        cell = 2 * (a.number - 1) + (1 if female else 0)
        return save_bmp(Image.new("RGB", (w, h), lib.rgb_of(lib.marker_colour(a.marker_strip, cell))),
                        a.out)
    n = a.number - 1
    image = Image.new("RGB", (w, h), pick(FACE_GROUNDS, n + (3 if female else 0)))
    draw = ImageDraw.Draw(image)
    skin = pick(FACE_SKINS, n)
    hair = pick(FACE_HAIRS, n * 5 + (1 if female else 0))
    shirt = pick(FACE_SHIRTS, n + (2 if female else 0))
    ink = (40, 24, 16)
    cx = w // 2
    head_w, head_h = w * 30 // 100, h * 52 // 100
    head_top = h * 14 // 100
    head = (cx - head_w // 2, head_top, cx + head_w // 2, head_top + head_h)
    # Long hair falls behind the head to the shoulders.
    if female:
        draw.rounded_rectangle((head[0] - w // 20, head[1] + head_h // 6, head[2] + w // 20,
                                head[3] + h // 7), radius=w // 12, fill=hair)
    # Shoulders and neck.
    draw.ellipse((cx - w * 36 // 100, h * 74 // 100, cx + w * 36 // 100, h * 140 // 100), fill=shirt)
    draw.rectangle((cx - head_w // 6, head[3] - h // 20, cx + head_w // 6, h * 80 // 100), fill=skin)
    if female:
        draw.polygon([(cx - w // 14, h * 76 // 100), (cx + w // 14, h * 76 // 100), (cx, h * 88 // 100)],
                     fill=lib.scale(shirt, 0.7))
    else:
        draw.polygon([(cx - w // 20, h * 77 // 100), (cx + w // 20, h * 77 // 100), (cx, h * 95 // 100)],
                     fill=lib.scale(shirt, 0.6))
    draw.ellipse(head, fill=skin)
    # Hair on top: a cap for the men (spiky for every second number), a fringe for the women.
    if female:
        draw.chord((head[0] - 2, head[1] - 4, head[2] + 2, head[1] + head_h * 3 // 4), 180, 360, fill=hair)
        if n % 2 == 1:
            bow = pick(FACE_SHIRTS, n + 4)
            bx, by = head[2] - head_w // 6, head[1] + 2
            draw.polygon([(bx, by), (bx + w // 14, by - h // 14), (bx + w // 14, by + h // 14)], fill=bow)
            draw.polygon([(bx, by), (bx - w // 14, by - h // 14), (bx - w // 14, by + h // 14)], fill=bow)
    else:
        draw.chord((head[0] - 1, head[1] - 3, head[2] + 1, head[1] + head_h // 2), 180, 360, fill=hair)
        if n % 2 == 1:
            for i in range(5):
                x = head[0] + 2 + i * (head_w - 4) // 4
                draw.polygon([(x - 5, head[1] + 3), (x + 5, head[1] + 3), (x, head[1] - 6)], fill=hair)
        if n % 3 == 2:  # a beard
            draw.chord((head[0] + 2, head[1] + head_h // 2, head[2] - 2, head[3] + 2), 0, 180, fill=hair)
    # Eyes, brows, mouth and, for the women, cheeks.
    eye_y = head[1] + head_h * 45 // 100
    for side in (-1, 1):
        ex = cx + side * head_w // 5
        draw.ellipse((ex - 3, eye_y - 3, ex + 3, eye_y + 3), fill=(255, 255, 255))
        draw.ellipse((ex - 2, eye_y - 2, ex + 2, eye_y + 2), fill=ink)
        draw.line((ex - 4, eye_y - 7, ex + 4, eye_y - 7 - (1 if female else 0)), fill=lib.scale(hair, 0.8),
                  width=1 if female else 2)
        if female:
            draw.ellipse((ex - 5, eye_y + 6, ex + 1, eye_y + 10), fill=lib.blend(skin, (230, 90, 90), 0.45))
    if not female and n % 4 == 3:  # glasses
        for side in (-1, 1):
            ex = cx + side * head_w // 5
            draw.ellipse((ex - 6, eye_y - 5, ex + 6, eye_y + 5), outline=ink, width=1)
        draw.line((cx - head_w // 5 + 6, eye_y, cx + head_w // 5 - 6, eye_y), fill=ink)
    mouth_y = head[1] + head_h * 72 // 100
    lips = (200, 50, 60) if female else lib.scale(skin, 0.55)
    draw.arc((cx - head_w // 6, mouth_y - 5, cx + head_w // 6, mouth_y + 4), 20, 160, fill=lips, width=2)
    return save_bmp(image, a.out)


# --- tga ----------------------------------------------------------------------------------

def tga_parser():
    p = Parser(prog="gen.py tga")
    add_common(p)
    p.add_argument("--size", required=True, help="WxH")
    p.add_argument("--colour", default="#000000")
    p.add_argument("--opacity", type=int, default=160, help="0..255 inside the shape")
    p.add_argument("--feather", type=int, default=4, help="soft edge in pixels (0: hard)")
    p.add_argument("--rle", action="store_true", help="run-length encoded (type 10)")
    p.add_argument("--origin", default="bottom-left", choices=("bottom-left", "top-left"))
    return p


def gen_tga(a):
    size = lib.parse_size(a.size)
    if not 0 <= a.opacity <= 255:
        raise AssetError("--opacity must be 0..255")
    alpha = lib.soft_alpha(size, a.shape, a.opacity, a.feather, a.radius)
    colour = lib.parse_colour(a.colour)
    # Straight alpha: one colour wherever alpha is above 0; fully transparent pixels carry
    # black, so they compress and never leak a colour.
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    covered = alpha.point(lambda v: 255 if v else 0)
    image.paste(Image.new("RGBA", size, colour + (255,)), (0, 0), covered)
    image.putalpha(alpha)
    lib.write_atomic(a.out, lib.tga_bytes(image, rle=a.rle, top_left=a.origin == "top-left"))
    return [a.out]


# --- gif ----------------------------------------------------------------------------------

def gif_parser():
    p = Parser(prog="gen.py gif")
    add_common(p, marker=True)
    p.add_argument("--size", required=True, help="WxH")
    p.add_argument("--frames", type=int, help="frame count; default: the number of delays")
    p.add_argument("--delays", default="100",
                   help="ms per frame, comma-separated; one value applies to every frame")
    p.add_argument("--background", default="transparent", choices=("transparent", "black"))
    p.add_argument("--loop", type=int, default=0, help="repeat count, 0 = for ever")
    p.add_argument("--no-loop", action="store_true", help="play once (no loop extension)")
    p.add_argument("--bar", default="#30C050", help="colour of the moving bar")
    p.add_argument("--text-colour", default="#FFFFFF")
    p.add_argument("--font", default=lib.DEFAULT_FONT)
    return p


def gen_gif(a):
    w, h = lib.parse_size(a.size)
    try:
        delays = [int(d) for d in a.delays.split(",")]
    except ValueError as error:
        raise AssetError("bad --delays %r" % a.delays) from error
    count = a.frames if a.frames is not None else len(delays)
    if len(delays) == 1:
        delays = delays * count
    if count < 1 or len(delays) != count:
        raise AssetError("%d delays for %d frames" % (len(delays), count))
    if any(d < 10 or d > 655350 for d in delays) or not 0 <= a.loop <= 65535:
        raise AssetError("delays must be 10..655350 ms (GIF keeps hundredths), loop 0..65535")
    if a.marker and count > 250:
        raise AssetError("marker GIFs hold at most 250 frames (one palette entry each)")

    # Fixed palette: 0 background, 1 bar, 2 text, 3.. one marker colour per frame; drawn
    # straight into palette images so no colour is quantised away.
    palette = [(0, 0, 0), lib.parse_colour(a.bar), lib.parse_colour(a.text_colour)]
    if a.marker:
        palette += [lib.rgb_of(lib.marker_colour(a.marker_strip, i)) for i in range(count)]
    mask = lib.shape_mask((w, h), a.shape, a.radius)
    font = lib.fit_font(a.font, str(count), w, h // 2)
    frames = []
    for index in range(count):
        frame = Image.new("P", (w, h), 0)
        draw = ImageDraw.Draw(frame)
        draw.fontmode = "1"  # palette indices cannot be blended
        if a.marker:
            draw.bitmap((0, 0), mask, fill=3 + index)
        else:
            bar_w = max(2, w // 6)
            x = 0 if count == 1 else index * (w - bar_w) // (count - 1)
            draw.rectangle((x, 0, x + bar_w - 1, h - 1), fill=1)
            lib.draw_text_centred(draw, (0, 0, w, h), str(index + 1), font, 2)
        frames.append(frame)
    transparent = 0 if a.background == "transparent" else None
    loop = None if a.no_loop else a.loop
    data = lib.gif_bytes((w, h), [frame.tobytes() for frame in frames], palette, delays,
                         transparent, loop)
    lib.write_atomic(a.out, data)
    return [a.out]


# --- emoticon -----------------------------------------------------------------------------

EMOTICON_FEATURES = (48, 32, 16)
EMOTICON_RED = (220, 40, 40)


def emoticon_parser():
    p = Parser(prog="gen.py emoticon")
    p.add_argument("--out", required=True)
    p.add_argument("--number", type=int, required=True, help="1..30: colour and expression")
    p.add_argument("--size", default="24x24")
    p.add_argument("--frames", type=int, default=4)
    p.add_argument("--delays", help="ms per frame; default: 150 to 250 by the number")
    return p


def draw_emoticon(draw, w, h, number, frame):
    """One frame: a face in the number's colour; eyes and mouth chosen by the number. Frame 2
    blinks and odd frames open the mouth, so every emoticon visibly plays."""
    face, dark, red = 1, 2, 3
    draw.ellipse((1, 1, w - 2, h - 2), fill=face, outline=dark)
    cx, eye_y, mouth_y = w // 2, h * 3 // 8, h * 5 // 8
    left, right = cx - w // 5, cx + w // 5 - 1
    eyes, mouth = (number - 1) % 5, (number - 1) // 5 % 6
    if frame % 4 == 2:
        for x in (left, right):
            draw.line((x - 2, eye_y, x + 2, eye_y), fill=dark)
    else:
        for x in (left, right):
            if eyes == 0:
                draw.rectangle((x - 1, eye_y - 1, x, eye_y), fill=dark)
            elif eyes == 1:
                draw.line((x, eye_y - 2, x, eye_y + 1), fill=dark)
            elif eyes == 2:
                draw.line((x - 2, eye_y + 1, x, eye_y - 1, x + 2, eye_y + 1), fill=dark)
            elif eyes == 3:
                draw.line((x - 2, eye_y - 2, x + 2, eye_y + 2), fill=dark)
                draw.line((x - 2, eye_y + 2, x + 2, eye_y - 2), fill=dark)
            else:
                draw.ellipse((x - 2, eye_y - 2, x + 2, eye_y + 2), outline=dark)
    open_mouth = frame % 2 == 1
    box = (cx - w // 4, mouth_y - 2, cx + w // 4, mouth_y + 3)
    if mouth == 0:
        draw.arc(box, 0, 180, fill=dark)
    elif mouth == 1:
        draw.arc((box[0], box[1] + 3, box[2], box[3] + 3), 180, 360, fill=dark)
    elif mouth == 2:
        draw.ellipse((cx - 2, mouth_y - 1, cx + 2, mouth_y + 3), outline=dark,
                     fill=red if open_mouth else face)
    elif mouth == 3:
        draw.line((box[0], mouth_y + 1, box[2], mouth_y + 1), fill=dark)
    elif mouth == 4:
        grin = (box[0], box[1] - 2, box[2], box[3] + 1) if open_mouth else box
        draw.chord(grin, 0, 180, fill=red, outline=dark)
    else:
        draw.line((box[0], mouth_y, box[2], mouth_y), fill=dark)
        draw.rectangle((cx, mouth_y + 1, cx + 2, mouth_y + (5 if open_mouth else 3)), fill=red)
    if open_mouth and mouth in (0, 1, 3):
        draw.rectangle((cx - 1, mouth_y, cx + 1, mouth_y + 1), fill=red)


def gen_emoticon(a):
    w, h = lib.parse_size(a.size)
    if not 1 <= a.number <= 30:
        raise AssetError("--number must be 1..30")
    if w < 12 or h < 12:
        raise AssetError("an emoticon is at least 12x12")
    if not 1 <= a.frames <= 16:
        raise AssetError("--frames must be 1..16")
    try:
        delays = ([int(d) for d in a.delays.split(",")] if a.delays
                  else [150 + 50 * (a.number % 3)])
    except ValueError as error:
        raise AssetError("bad --delays %r" % a.delays) from error
    if len(delays) == 1:
        delays = delays * a.frames
    if len(delays) != a.frames or any(d < 10 or d > 655350 for d in delays):
        raise AssetError("%d delays of 10..655350 ms for %d frames" % (len(delays), a.frames))
    palette = [(255, 255, 255), lib.rgb_of(lib.emoticon_face_colour(a.number)), EMOTICON_FEATURES,
               EMOTICON_RED]
    frames = []
    for index in range(a.frames):
        frame = Image.new("P", (w, h), 0)
        draw_emoticon(ImageDraw.Draw(frame), w, h, a.number, index)
        frames.append(frame.tobytes())
    lib.write_atomic(a.out, lib.gif_bytes((w, h), frames, palette, delays))
    return [a.out]


# --- voice --------------------------------------------------------------------------------

VOICE_VARIANTS = {"male": "m3", "female": "f2"}
# espeak-ng's plain 'cmn' voice turns each character into pinyin with a tone digit and then
# reads that as English ("dong one"); the pinyin voice reads it as Mandarin.
ESPEAK_LANGUAGES = {"cmn": "cmn-latn-pinyin", "yue": "yue"}


def espeak_voice(lang, variant):
    return "%s+%s" % (ESPEAK_LANGUAGES[lang], variant)


def voice_parser():
    p = Parser(prog="gen.py voice")
    add_common(p, shape=False)
    p.add_argument("--text", required=True, help="what to say (Chinese)")
    p.add_argument("--voice", default="male", choices=("male", "female"))
    p.add_argument("--lang", default="cmn", choices=("cmn", "yue"))
    p.add_argument("--variant", help="espeak-ng variant instead of the voice's (m1.., f1..)")
    p.add_argument("--speed", type=int, default=150, help="words per minute")
    p.add_argument("--pitch", type=int, help="0..99")
    return p


def gen_voice(a):
    espeak = lib.require_tool("espeak-ng")
    if not a.text.strip():
        raise AssetError("--text is empty")
    variant = a.variant or VOICE_VARIANTS[a.voice]
    with lib.temp_dir() as tmp:
        raw = os.path.join(tmp, "speech.wav")
        args = [espeak, "-v", espeak_voice(a.lang, variant), "-s", str(a.speed), "-w", raw]
        if a.pitch is not None:
            args += ["-p", str(a.pitch)]
        # '--' so a text that starts with '-' is spoken, not taken as an option.
        lib.run_tool(args + ["--", a.text])
        lib.sox_pcm16([raw], a.out)
    return [a.out]


# --- tone ---------------------------------------------------------------------------------

TONE_SHAPES = ("sine", "square", "triangle", "sawtooth", "pluck", "noise")
DEFAULT_MELODY = "E5:1 G5:1 A5:2 G5:1 E5:1 D5:2 C5:1 D5:1 E5:1 G5:1 E5:4"


def tone_parser():
    p = Parser(prog="gen.py tone")
    add_common(p, shape=False)
    p.add_argument("--freq", type=float, default=880.0, help="Hz")
    p.add_argument("--freq-end", type=float, help="Hz at the end: a sweep (not with noise)")
    p.add_argument("--length", type=float, default=0.2, help="seconds")
    p.add_argument("--shape", choices=TONE_SHAPES, help="default: sine, pluck for a melody")
    p.add_argument("--volume", type=float, default=0.6, help="0..1")
    p.add_argument("--fade", type=float, default=0.01, help="fade in and out, seconds")
    p.add_argument("--melody", nargs="?", const=DEFAULT_MELODY,
                   help="notes 'NAME:BEATS ...' (e.g. 'C5:1 E5:2'; R rests); alone: a default tune")
    p.add_argument("--beat", type=float, default=0.25, help="seconds per beat of a melody")
    return p


def gen_tone(a):
    if not 0 < a.volume <= 1:
        raise AssetError("--volume must be in (0, 1]")
    if a.melody:
        return gen_melody(a)
    if not 0 < a.length <= 60:
        raise AssetError("--length must be in (0, 60] seconds")
    freq = "%g" % a.freq if a.freq_end is None else "%g-%g" % (a.freq, a.freq_end)
    fade = min(a.fade, a.length / 2)
    effects = ["synth", "%g" % a.length, a.shape or "sine", freq, "vol", "%g" % a.volume]
    if fade > 0:
        effects += ["fade", "t", "%g" % fade, "%g" % a.length, "%g" % fade]
    lib.sox_pcm16(["-n"], a.out, effects)
    return [a.out]


def gen_melody(a):
    notes = []
    for token in a.melody.split():
        name, _, beats = token.partition(":")
        try:
            length = float(beats or 1) * a.beat
        except ValueError as error:
            raise AssetError("bad note %r" % token) from error
        if length <= 0 or not name:
            raise AssetError("bad note %r" % token)
        notes.append((name, length))
    shape = a.shape or "pluck"
    with lib.temp_dir() as tmp:
        parts = []
        for index, (name, length) in enumerate(notes):
            part = os.path.join(tmp, "note%03d.wav" % index)
            if name.upper() == "R":
                lib.sox_pcm16(["-n"], part, ["synth", "%g" % length, "sine", "0", "vol", "0"])
            else:
                # Each note fades out to silence, so the clip also loops without a click.
                effects = ["synth", "%g" % length, shape, name, "vol", "%g" % a.volume,
                           "fade", "t", "0.005", "%g" % length, "%g" % min(0.05, length / 2)]
                lib.sox_pcm16(["-n"], part, effects)
            parts.append(part)
        lib.sox_pcm16(parts, a.out)
    return [a.out]


# --- icon and cursor ----------------------------------------------------------------------

def icon_parser():
    p = Parser(prog="gen.py icon")
    add_common(p)
    add_text(p, text_default="#FFFFFF")
    p.add_argument("--text", default="", help="glyph")
    p.add_argument("--fill", default="#C83A3A")
    p.set_defaults(shape="round")
    return p


def draw_glyph_picture(side, a):
    """A shape in the fill colour with the glyph on it, over transparency."""
    alpha = lib.shape_mask((side, side), a.shape, a.radius and a.radius * side // 32)
    face = Image.new("RGB", (side, side), lib.parse_colour(a.fill))
    draw = ImageDraw.Draw(face)
    if a.text:
        font = lib.fit_font(a.font, a.text, side, side, a.font_size and a.font_size * side // 32)
        lib.draw_text_centred(draw, (0, 0, side, side), a.text, font,
                              lib.parse_colour(a.text_colour))
    picture = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    picture.paste(face.convert("RGBA"), (0, 0), alpha)
    return picture


def gen_icon(a):
    images = [draw_glyph_picture(32, a), draw_glyph_picture(16, a)]
    lib.write_atomic(a.out, lib.icon_bytes(images))
    return [a.out]


def cursor_parser():
    p = Parser(prog="gen.py cursor")
    add_common(p)
    add_text(p, text_default="#FFFFFF")
    p.add_argument("--text", default="", help="glyph; default: an arrow")
    p.add_argument("--fill", default="#FFFFFF")
    p.add_argument("--outline", default="#000000")
    p.add_argument("--hotspot", default="0,0", help="X,Y inside the 32x32 picture")
    return p


def gen_cursor(a):
    try:
        hx, hy = (int(v) for v in a.hotspot.split(","))
    except ValueError as error:
        raise AssetError("bad --hotspot %r, expected X,Y" % a.hotspot) from error
    if not (0 <= hx < 32 and 0 <= hy < 32):
        raise AssetError("--hotspot must lie inside 32x32")
    if a.text:
        picture = draw_glyph_picture(32, a)
    else:
        picture = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
        draw = ImageDraw.Draw(picture)
        arrow = [(0, 0), (0, 22), (6, 17), (10, 26), (14, 24), (10, 16), (17, 16)]
        draw.polygon([(x + hx, y + hy) for x, y in arrow],
                     fill=lib.parse_colour(a.fill) + (255,),
                     outline=lib.parse_colour(a.outline) + (255,))
    lib.write_atomic(a.out, lib.icon_bytes([picture], cursor_hotspot=(hx, hy)))
    return [a.out]


# --- dispatch and batch -------------------------------------------------------------------

KINDS = {
    "strip": (strip_parser, gen_strip),
    "buttons": (buttons_parser, gen_buttons),
    "bitmap": (bitmap_parser, gen_bitmap),
    "face": (face_parser, gen_face),
    "tga": (tga_parser, gen_tga),
    "gif": (gif_parser, gen_gif),
    "emoticon": (emoticon_parser, gen_emoticon),
    "voice": (voice_parser, gen_voice),
    "tone": (tone_parser, gen_tone),
    "icon": (icon_parser, gen_icon),
    "cursor": (cursor_parser, gen_cursor),
}


def generate(kind, argv):
    """Runs one generator; returns the files written."""
    if kind not in KINDS:
        raise AssetError("unknown kind %r (kinds: %s)" % (kind, ", ".join(KINDS)))
    make_parser, run = KINDS[kind]
    return run(make_parser().parse_args(argv))


def read_manifest(path):
    """[(line number, kind, outname, options)] of a manifest; '#' starts a comment line."""
    jobs = []
    names = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            try:
                words = shlex.split(line)
            except ValueError as error:
                raise AssetError("%s:%d: %s" % (path, number, error)) from error
            if len(words) < 2:
                raise AssetError("%s:%d: expected 'KIND OUTNAME options...'" % (path, number))
            kind, name = words[0], words[1]
            if kind not in KINDS:
                raise AssetError("%s:%d: unknown kind %r" % (path, number, kind))
            # Names stay inside the output folder.
            if os.path.isabs(name) or ".." in name.replace("\\", "/").split("/"):
                raise AssetError("%s:%d: output name %r leaves the folder" % (path, number, name))
            if name in names:
                raise AssetError("%s:%d: %r is written twice" % (path, number, name))
            names.add(name)
            jobs.append((number, kind, name, words[2:]))
    return jobs


def run_job(job):
    number, kind, out, options = job
    try:
        generate(kind, ["--out", out] + options)
        return None
    except AssetError as error:
        return "line %d (%s): %s" % (number, os.path.basename(out), error)


def batch(argv):
    p = Parser(prog="gen.py batch")
    p.add_argument("--manifest", required=True)
    p.add_argument("--outdir", default=".")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    p.add_argument("--list", action="store_true", help="print the output names and stop")
    a = p.parse_args(argv)
    jobs = read_manifest(a.manifest)
    if a.list:
        for _, _, name, _ in jobs:
            print(name)
        return 0
    work = [(n, k, os.path.join(a.outdir, name), opts) for n, k, name, opts in jobs]
    if a.jobs > 1 and len(work) > 1:
        with multiprocessing.get_context("fork").Pool(min(a.jobs, len(work))) as pool:
            errors = pool.map(run_job, work, chunksize=1)
    else:
        errors = [run_job(job) for job in work]
    errors = [e for e in errors if e]
    for error in errors:
        print("gen.py batch: %s: %s" % (a.manifest, error), file=sys.stderr)
    return 1 if errors else 0


def main(argv):
    if len(argv) < 1 or argv[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if argv else 2
    kind, rest = argv[0], argv[1:]
    try:
        if kind == "batch":
            return batch(rest)
        generate(kind, rest)
        return 0
    except AssetError as error:
        print("gen.py %s: %s" % (kind, error), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
