"""Drawing, encoding and sound helpers behind gen.py.

Everything here is deterministic: the same arguments give byte-identical files, so a rebuild
does not churn the resources that include them.
"""
import os
import shutil
import struct
import subprocess
import tempfile

from PIL import Image, ImageColor, ImageDraw, ImageFilter, ImageFont

# Skinned pictures use magenta as their transparent colour.
KEY_COLOUR = (0xFF, 0x00, 0xFF)

FONT_DIR = "/usr/share/fonts/truetype"
FONTS = {
    "zenhei": FONT_DIR + "/wqy/wqy-zenhei.ttc",
    "microhei": FONT_DIR + "/wqy/wqy-microhei.ttc",
    "ukai": FONT_DIR + "/arphic/ukai.ttc",
    "uming": FONT_DIR + "/arphic/uming.ttc",
}
DEFAULT_FONT = "zenhei"

SHAPES = ("rect", "round", "ellipse")

# Button strips: the project's one state order (mirrored by SkinStates.h).
BUTTON_ORDER_5 = ("normal", "pressed", "hover", "focus", "disabled")
BUTTON_ORDER_4 = ("normal", "pressed", "hover", "disabled")
# The messenger's own strip button keeps focus before hover.
BUTTON_ORDER_MESSENGER = ("normal", "pressed", "focus", "hover", "disabled")


class AssetError(Exception):
    """A bad option or a failed tool; gen.py prints it and exits with status 1."""


# --- values -------------------------------------------------------------------------------

def parse_colour(text):
    """'#RRGGBB', '0xRRGGBB', 'RRGGBB' or a CSS colour name -> (r, g, b)."""
    value = text.strip()
    lowered = value.lower()
    if lowered.startswith("0x"):
        value = "#" + value[2:]
    elif len(value) == 6 and all(c in "0123456789abcdef" for c in lowered):
        value = "#" + value
    try:
        rgb = ImageColor.getrgb(value)
    except ValueError as error:
        raise AssetError("bad colour %r" % text) from error
    return tuple(rgb[:3])


def parse_size(text):
    """'WxH' -> (w, h), both at least 1."""
    try:
        w, h = (int(part) for part in text.lower().split("x"))
    except ValueError as error:
        raise AssetError("bad size %r, expected WxH" % text) from error
    if w < 1 or h < 1 or w > 8192 or h > 8192:
        raise AssetError("size %r out of range" % text)
    return w, h


def marker_colour(strip, cell):
    """The marker colour 0x00RRGGBB of a cell; the same formula as MarkerColour.h."""
    red = cell & 0xFF
    green = 0x40 + ((cell >> 8) & 0x3F)
    blue = 0x80 | (strip & 0x7F)
    return (red << 16) | (green << 8) | blue


def emoticon_face_colour(number):
    """The face colour 0x00RRGGBB of emoticon 1..30: thirty hues 12 degrees apart, odd numbers
    brighter than even ones so neighbours differ at a glance. EmoticonArt.h has the same formula."""
    hue = ((number - 1) * 12) % 360
    top = 250 if number % 2 else 205
    low = 70
    rise = low + (top - low) * (hue % 60) // 60
    fall = top - (top - low) * (hue % 60) // 60
    red, green, blue = [(top, rise, low), (fall, top, low), (low, top, rise), (low, fall, top),
                        (rise, low, top), (top, low, fall)][hue // 60]
    return (red << 16) | (green << 8) | blue


def rgb_of(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def scale(rgb, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in rgb)


def blend(rgb, other, amount):
    return tuple(int(round(a + (b - a) * amount)) for a, b in zip(rgb, other))


def grey(rgb):
    level = int(round(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]))
    return (level, level, level)


def contrast(rgb):
    """Black or white, whichever reads better on rgb."""
    return (0, 0, 0) if grey(rgb)[0] > 140 else (255, 255, 255)


# --- fonts and text -----------------------------------------------------------------------

def load_font(name, size):
    path = FONTS.get(name or DEFAULT_FONT, name)
    if not os.path.isfile(path):
        raise AssetError("font %r not found" % name)
    return ImageFont.truetype(path, max(1, int(size)), index=0)


def fit_font(name, text, box_w, box_h, wanted=None):
    """The font at the wanted size, or the largest that fits text into box_w x box_h."""
    if wanted:
        return load_font(name, wanted)
    size = max(6, int(box_h * 0.7))
    while True:
        font = load_font(name, size)
        w, h = text_size(font, text)
        if (w <= box_w * 0.9 and h <= box_h * 0.9) or size <= 6:
            return font
        size -= 1


def text_size(font, text):
    left, top, right, bottom = ImageDraw.Draw(Image.new("L", (1, 1))).multiline_textbbox(
        (0, 0), text, font=font, spacing=1)
    return right - left, bottom - top


def draw_text_centred(draw, box, text, font, fill):
    """Draws text centred in box (x0, y0, x1, y1) by its ink, not its line height."""
    if not text:
        return
    left, top, right, bottom = draw.multiline_textbbox((0, 0), text, font=font, spacing=1,
                                                       align="center")
    x0, y0, x1, y1 = box
    x = x0 + ((x1 - x0) - (right - left)) // 2 - left
    y = y0 + ((y1 - y0) - (bottom - top)) // 2 - top
    draw.multiline_text((x, y), text, font=font, fill=fill, spacing=1, align="center")


# --- shapes -------------------------------------------------------------------------------

def shape_mask(size, shape, radius=None):
    """An 'L' mask, 255 inside the shape and 0 outside, with hard edges (no anti-aliasing), so
    every pixel is either the key colour or the picture."""
    if shape not in SHAPES:
        raise AssetError("shape must be one of %s, not %r" % (", ".join(SHAPES), shape))
    w, h = size
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    box = (0, 0, w - 1, h - 1)
    if shape == "rect":
        draw.rectangle(box, fill=255)
    elif shape == "round":
        r = radius if radius is not None else max(2, min(w, h) // 5)
        draw.rounded_rectangle(box, radius=r, fill=255)
    else:
        draw.ellipse(box, fill=255)
    return mask


def outline_shape(draw, box, shape, colour, width=1, radius=None):
    x0, y0, x1, y1 = box
    if shape == "rect":
        draw.rectangle(box, outline=colour, width=width)
    elif shape == "round":
        r = radius if radius is not None else max(2, min(x1 - x0, y1 - y0) // 5)
        draw.rounded_rectangle(box, radius=r, outline=colour, width=width)
    else:
        draw.ellipse(box, outline=colour, width=width)


def keyed(picture, mask, key=KEY_COLOUR):
    """The picture inside the mask, the key colour outside. A picture pixel that happens to be
    the key colour is nudged off it, so no hole shows through the shape."""
    picture = picture.convert("RGB")
    near = (key[0], key[1], key[2] ^ 1)
    data = [near if p == key else p for p in picture.getdata()]
    picture.putdata(data)
    out = Image.new("RGB", picture.size, key)
    out.paste(picture, (0, 0), mask)
    return out


def gradient(size, top, bottom):
    """A vertical gradient from top to bottom colour."""
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / (h - 1) if h > 1 else 0.0
        column.putpixel((0, y), blend(top, bottom, t))
    return column.resize((w, h), Image.NEAREST)


def side_by_side(cells):
    w = sum(cell.width for cell in cells)
    h = max(cell.height for cell in cells)
    strip = Image.new("RGB", (w, h), KEY_COLOUR)
    x = 0
    for cell in cells:
        strip.paste(cell, (x, 0))
        x += cell.width
    return strip


# --- encoders -----------------------------------------------------------------------------

def ensure_parent(path):
    parent = os.path.dirname(os.path.abspath(path))
    os.makedirs(parent, exist_ok=True)


def write_atomic(path, data):
    """Writes bytes through a temporary file, so a failed run leaves no half file behind."""
    ensure_parent(path)
    tmp = path + ".tmp%d" % os.getpid()
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def save_image(image, path, fmt):
    """Saves as BMP (24-bit), PNG or JPEG, without timestamps or other varying metadata."""
    ensure_parent(path)
    tmp = path + ".tmp%d" % os.getpid()
    image = image.convert("RGB")
    if fmt == "bmp":
        image.save(tmp, "BMP")
    elif fmt == "png":
        image.save(tmp, "PNG", optimize=False)
    elif fmt == "jpg":
        image.save(tmp, "JPEG", quality=90, subsampling=0)
    else:
        raise AssetError("format must be bmp, png or jpg, not %r" % fmt)
    os.replace(tmp, path)


def tga_bytes(image, rle=False, top_left=False):
    """A 32-bit Truevision TGA (type 2, or 10 with RLE) with straight alpha; TGA 2.0 footer."""
    image = image.convert("RGBA")
    w, h = image.size
    descriptor = 8 | (0x20 if top_left else 0)  # 8 alpha bits; bit 5 = first row at the top
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, w, h, 32,
                         descriptor)
    pixels = list(image.getdata())
    rows = [pixels[y * w:(y + 1) * w] for y in range(h)]
    if not top_left:
        rows.reverse()
    body = bytearray()
    for row in rows:
        bgra = [struct.pack("BBBB", b, g, r, a) for r, g, b, a in row]
        body += rle_row(bgra) if rle else b"".join(bgra)
    footer = struct.pack("<II", 0, 0) + b"TRUEVISION-XFILE.\0"
    return header + bytes(body) + footer


def rle_row(pixels):
    """RLE packets of one scanline (packets never cross a row): runs of 2..128 equal pixels
    become run packets, the rest raw packets of up to 128."""
    out = bytearray()
    i, n = 0, len(pixels)
    while i < n:
        run = 1
        while i + run < n and run < 128 and pixels[i + run] == pixels[i]:
            run += 1
        if run >= 2:
            out.append(0x80 | (run - 1))
            out += pixels[i]
            i += run
            continue
        start = i
        while i < n and i - start < 128:
            if i + 1 < n and pixels[i + 1] == pixels[i]:
                break
            i += 1
        out.append(i - start - 1)
        out += b"".join(pixels[start:i])
    return bytes(out)


def dib_entry(image):
    """One icon or cursor image: BITMAPINFOHEADER (height doubled for the mask), 32-bit BGRA
    rows bottom-up, then the 1-bit AND mask (set where alpha is 0), rows padded to 32 bits."""
    image = image.convert("RGBA")
    w, h = image.size
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = list(image.getdata())
    colour = bytearray()
    mask = bytearray()
    stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        row = pixels[y * w:(y + 1) * w]
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def icon_bytes(images, cursor_hotspot=None):
    """An .ico (type 1) of several images, or a .cur (type 2) whose entries carry the hotspot."""
    kind = 2 if cursor_hotspot is not None else 1
    entries = [dib_entry(image) for image in images]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for image, data in zip(images, entries):
        w, h = image.size
        if kind == 1:
            planes, bits = 1, 32
        else:
            planes, bits = cursor_hotspot
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, planes, bits, len(data), offset)
        offset += len(data)
    for data in entries:
        out += data
    return bytes(out)


# --- soft shapes with alpha ---------------------------------------------------------------

def soft_alpha(size, shape, opacity, feather, radius=None):
    """An alpha mask: the shape at the given opacity with edges fading over 'feather' pixels."""
    w, h = size
    if feather <= 0:
        return shape_mask(size, shape, radius).point(lambda v: opacity if v else 0)
    inset = min(feather, max(0, min(w, h) // 2 - 1))
    inner = Image.new("L", size, 0)
    inner_shape = shape_mask((max(1, w - 2 * inset), max(1, h - 2 * inset)), shape, radius)
    inner.paste(inner_shape, (inset, inset))
    blurred = inner.filter(ImageFilter.GaussianBlur(feather / 2.0))
    return blurred.point(lambda v: v * opacity // 255)


# --- sound --------------------------------------------------------------------------------

SAMPLE_RATE = 22050


def require_tool(name):
    path = shutil.which(name)
    if not path:
        raise AssetError("%s is not installed" % name)
    return path


def run_tool(args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise AssetError("%s failed: %s" % (os.path.basename(args[0]),
                                             result.stderr.decode("utf-8", "replace").strip()))


def sox_pcm16(inputs, out, effects=()):
    """Runs sox into PCM 16-bit mono at SAMPLE_RATE. -D: no dither, which would add random noise
    and make every run differ."""
    sox = require_tool("sox")
    ensure_parent(out)
    tmp = out + ".tmp%d.wav" % os.getpid()
    run_tool([sox, "-D", "-R", *inputs, "-r", str(SAMPLE_RATE), "-b", "16", "-c", "1",
              "-e", "signed-integer", "-t", "wav", tmp, *effects])
    os.replace(tmp, out)


def temp_dir():
    return tempfile.TemporaryDirectory(prefix="suite-asset-")


# --- GIF ----------------------------------------------------------------------------------

def lzw_encode(indices, min_code_size):
    """GIF's variable-width LZW: codes packed LSB first, a clear code first and whenever the
    table is full."""
    clear = 1 << min_code_size
    end = clear + 1
    bits = bytearray()
    state = [0, 0]  # pending bit buffer, number of bits in it

    def emit(code, size):
        state[0] |= code << state[1]
        state[1] += size
        while state[1] >= 8:
            bits.append(state[0] & 0xFF)
            state[0] >>= 8
            state[1] -= 8

    size = min_code_size + 1
    table = {}
    next_code = end + 1
    emit(clear, size)
    prefix = None
    for value in indices:
        if prefix is None:
            prefix = value
            continue
        key = (prefix, value)
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # The decoder's table lags one code behind ours: it widens one code later.
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {}
            next_code = end + 1
            size = min_code_size + 1
        prefix = value
    if prefix is not None:
        emit(prefix, size)
    emit(end, size)
    if state[1]:
        bits.append(state[0] & 0xFF)
    return bytes(bits)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def gif_bytes(size, frames, palette, delays_ms, transparent=None, loop=0):
    """An animated GIF89a of full-size frames (palette indices, row by row) over one global
    palette. Every frame is disposed to the background, so a transparent pixel never shows the
    frame before it. loop None writes no loop extension (plays once)."""
    w, h = size
    colour_bits = 1
    while (1 << colour_bits) < len(palette):
        colour_bits += 1
    if colour_bits > 8:
        raise AssetError("a GIF palette holds at most 256 colours")
    table = bytearray()
    for rgb in palette:
        table += bytes(rgb)
    table += bytes(3 * ((1 << colour_bits) - len(palette)))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", w, h, 0x80 | 0x70 | (colour_bits - 1), 0, 0)
    out += table
    if loop is not None:
        out += b"\x21\xFF\x0BNETSCAPE2.0" + struct.pack("<BBHB", 3, 1, loop, 0)
    min_code_size = max(2, colour_bits)
    for pixels, delay in zip(frames, delays_ms):
        flags = (2 << 2) | (1 if transparent is not None else 0)
        out += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, flags, (delay + 5) // 10,
                           transparent or 0, 0)
        out += struct.pack("<BHHHHB", 0x2C, 0, 0, w, h, 0)
        out.append(min_code_size)
        out += sub_blocks(lzw_encode(pixels, min_code_size))
    out.append(0x3B)
    return bytes(out)
