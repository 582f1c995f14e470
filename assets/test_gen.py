"""Tests of the asset generators: what the C++ layers and their tests rely on in each file."""
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import assetlib as lib  # noqa: E402
import gen  # noqa: E402
from PIL import Image  # noqa: E402

MAGENTA = (255, 0, 255)


class TempDirTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="test-gen-")
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def make(self, kind, name, *options):
        out = self.path(name)
        gen.generate(kind, ["--out", out, *options])
        return out

    def rgb(self, kind, name, *options):
        with Image.open(self.make(kind, name, *options)) as image:
            return image.convert("RGB")


def cell_centre(index, cell_w, cell_h):
    return index * cell_w + cell_w // 2, cell_h // 2


def rgb_value(pixel):
    return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2]


def bmp_bit_count(path):
    with open(path, "rb") as f:
        header = f.read(30)
    return struct.unpack_from("<H", header, 28)[0]


def neighbours_of_key(image):
    """The colours of every non-key pixel that touches a key pixel (4-neighbourhood)."""
    w, h = image.size
    px = image.load()
    found = set()
    for y in range(h):
        for x in range(w):
            if px[x, y] != MAGENTA:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < w and 0 <= ny < h and px[nx, ny] != MAGENTA:
                    found.add(px[nx, ny])
    return found


class MarkerFormulaTest(unittest.TestCase):
    CASES = [  # strip, cell, expected 0x00RRGGBB
        (0, 0, 0x004080),
        (1, 0, 0x004081),
        (0, 1, 0x014080),
        (0, 255, 0xFF4080),
        (0, 256, 0x004180),
        (3, 300, 0x2C4183),
        (127, 0x3FFF, 0xFF7FFF),
        (0, 0x4000, 0x004080),  # G keeps six bits of the high byte
        (128, 0, 0x004080),  # B keeps seven bits of the strip
    ]

    def test_formula(self):
        for strip, cell, expected in self.CASES:
            got = lib.marker_colour(strip, cell)
            self.assertEqual(got, expected, "strip %d cell %d: got %06X, expected %06X"
                             % (strip, cell, got, expected))

    def test_no_marker_is_the_key_colour(self):
        colours = {lib.marker_colour(s, c) for s in range(0, 128, 7) for c in range(0, 16384, 5)}
        self.assertNotIn(0xFF00FF, colours)


@unittest.skipUnless(shutil.which("g++"), "needs the host compiler")
class CppHeadersTest(unittest.TestCase):
    """MarkerColour.h and SkinStates.h must agree with the generator they describe."""

    PROGRAM = r"""
#include <cstdio>
#include "MarkerColour.h"
#include "SkinStates.h"
#include "EmoticonArt.h"
static_assert(MarkerColourRef(0, 1) == 0x804001u);
int main() {
    const int cases[][2] = {{0,0},{1,0},{0,1},{0,255},{0,256},{3,300},{127,0x3FFF},{0,0x4000},{128,0},{5,77}};
    for (auto& c : cases) std::printf("M %d %d %06X\n", c[0], c[1], (unsigned)MarkerColour(c[0], c[1]));
    const SkinState states[] = {SKIN_STATE_NORMAL, SKIN_STATE_PRESSED, SKIN_STATE_HOVER, SKIN_STATE_FOCUS, SKIN_STATE_DISABLED};
    const char* names[] = {"normal", "pressed", "hover", "focus", "disabled"};
    for (int i = 0; i < 5; ++i)
        std::printf("S %s %d %d %d\n", names[i], SkinStatePart(states[i], 5), SkinStatePart(states[i], 4), MessengerSkinStatePart(states[i]));
    for (int n = 1; n <= 30; ++n) std::printf("E %d %06X\n", n, (unsigned)EmoticonFaceColour(n));
}
"""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="test-gen-cpp-")
        source = os.path.join(cls.dir, "headers.cpp")
        exe = os.path.join(cls.dir, "headers")
        with open(source, "w") as f:
            f.write(cls.PROGRAM)
        subprocess.run(["g++", "-std=c++20", "-Wall", "-Werror", "-I", HERE, source, "-o", exe],
                       check=True)
        cls.lines = subprocess.run([exe], check=True, stdout=subprocess.PIPE,
                                   text=True).stdout.splitlines()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def test_marker_colour_matches_python(self):
        for line in (l for l in self.lines if l.startswith("M ")):
            _, strip, cell, value = line.split()
            expected = lib.marker_colour(int(strip), int(cell))
            self.assertEqual(int(value, 16), expected, "strip %s cell %s: got %s, expected %06X"
                             % (strip, cell, value, expected))

    def test_emoticon_colour_matches_python(self):
        lines = [l for l in self.lines if l.startswith("E ")]
        self.assertEqual(len(lines), 30)
        for line in lines:
            _, number, value = line.split()
            expected = lib.emoticon_face_colour(int(number))
            self.assertEqual(int(value, 16), expected, "emoticon %s: got %s, expected %06X"
                             % (number, value, expected))

    def test_state_parts_match_the_drawn_orders(self):
        for line in (l for l in self.lines if l.startswith("S ")):
            _, name, five, four, messenger = line.split()
            self.assertEqual(lib.BUTTON_ORDER_5[int(five)], name)
            self.assertEqual(lib.BUTTON_ORDER_MESSENGER[int(messenger)], name)
            expected_four = "normal" if name == "focus" else name
            self.assertEqual(lib.BUTTON_ORDER_4[int(four)], expected_four,
                             "%s in a 4-part strip: got part %s" % (name, four))


class StripTest(TempDirTest):
    def test_cells_side_by_side_in_24_bit(self):
        out = self.make("strip", "s.bmp", "--cell", "30x40", "--texts", "一|二|三|發")
        with Image.open(out) as image:
            self.assertEqual(image.size, (120, 40))
        self.assertEqual(bmp_bit_count(out), 24)

    def test_key_colour_exactly_outside_the_shape(self):
        # A hard edge: the pixels next to the key are the fill itself, never a blend with it.
        fill = (200, 180, 120)
        for shape in lib.SHAPES:
            with self.subTest(shape=shape):
                image = self.rgb("strip", shape + ".bmp", "--cell", "31x45", "--cells", "3",
                                 "--fill", "#C8B478", "--shape", shape)
                corner = image.getpixel((30, 0))
                centre = image.getpixel((46, 22))
                self.assertEqual(centre, fill)
                if shape == "rect":
                    self.assertNotIn(MAGENTA, set(image.getdata()))
                else:
                    self.assertEqual(corner, MAGENTA, "corner: got %s" % (corner,))
                    self.assertEqual(neighbours_of_key(image), {fill})

    def test_marker_colour_at_each_cell_centre(self):
        cases = [  # cells, strip, shape
            (5, 0, "rect"),
            (4, 9, "ellipse"),
            (300, 3, "round"),  # cells beyond 255 change G
        ]
        for cells, strip, shape in cases:
            with self.subTest(cells=cells, strip=strip, shape=shape):
                w, h = (6, 8) if cells > 50 else (24, 32)
                image = self.rgb("strip", "m%d.bmp" % strip, "--cell", "%dx%d" % (w, h),
                                 "--cells", str(cells), "--marker", "--marker-strip",
                                 str(strip), "--shape", shape, "--texts", "东|南")
                for index in range(cells):
                    got = rgb_value(image.getpixel(cell_centre(index, w, h)))
                    expected = lib.marker_colour(strip, index)
                    self.assertEqual(got, expected, "cell %d: got %06X, expected %06X"
                                     % (index, got, expected))
                if shape != "rect":
                    self.assertEqual(image.getpixel((0, 0)), MAGENTA)

    def test_marker_cell_is_flat_inside_the_shape(self):
        image = self.rgb("strip", "flat.bmp", "--cell", "40x40", "--cells", "2", "--marker",
                         "--texts", "中|發", "--sub-texts", "a|b", "--border", "#000000",
                         "--shape", "round")
        second = image.crop((40, 0, 80, 40))
        self.assertEqual(set(second.getdata()) - {MAGENTA}, {(1, 0x40, 0x80)})

    def test_glyphs_are_drawn_and_differ(self):
        image = self.rgb("strip", "g.bmp", "--cell", "40x40", "--texts", "一|二||二",
                         "--fill", "#FFFFFF", "--text-colour", "#000000")
        cells = [image.crop((40 * i, 0, 40 * i + 40, 40)) for i in range(4)]
        ink = [sum(1 for p in cell.getdata() if p[0] < 128) for cell in cells]
        self.assertGreater(ink[0], 20)
        self.assertGreater(ink[1], ink[0], "二 has more ink than 一")
        self.assertEqual(ink[2], 0, "an empty text leaves the cell plain")
        self.assertEqual(list(cells[1].getdata()), list(cells[3].getdata()))

    def test_other_key_colour(self):
        image = self.rgb("strip", "white.bmp", "--cell", "20x20", "--cells", "1",
                         "--shape", "ellipse", "--key", "#FFFFFF", "--fill", "#204060")
        self.assertEqual(image.getpixel((0, 0)), (255, 255, 255))
        self.assertNotIn(MAGENTA, set(image.getdata()))

    def test_bad_options_are_refused(self):
        cases = [
            ("--cell", "20x20", "--cells", "1", "--texts", "a|b"),
            ("--cell", "20", "--texts", "a"),
            ("--cell", "20x20", "--fill", "notacolour"),
            ("--cell", "20x20", "--shape", "star"),
        ]
        for options in cases:
            with self.subTest(options=options):
                with self.assertRaises(gen.AssetError):
                    self.make("strip", "bad.bmp", *options)
                self.assertFalse(os.path.exists(self.path("bad.bmp")))


class ButtonsTest(TempDirTest):
    def states(self, name, count=5, *options):
        image = self.rgb("buttons", name, "--size", "60x24", "--states", str(count),
                         "--text", "开始", "--fill", "#3A7BC8", *options)
        self.assertEqual(image.size, (60 * count, 24))
        return [image.crop((60 * i, 0, 60 * i + 60, 24)) for i in range(count)]

    def test_states_are_visibly_different(self):
        parts = dict(zip(lib.BUTTON_ORDER_5, self.states("b5.bmp")))
        face = {name: part.getpixel((6, 12)) for name, part in parts.items()}
        brightness = {name: sum(rgb) for name, rgb in face.items()}
        self.assertLess(brightness["pressed"], brightness["normal"])
        self.assertGreater(brightness["hover"], brightness["normal"])
        r, g, b = face["disabled"]
        self.assertTrue(r == g == b, "disabled face: got %s, expected grey" % (face["disabled"],))
        ring = (255, 214, 0)
        for name, part in parts.items():
            has_ring = ring in set(part.getdata())
            self.assertEqual(has_ring, name == "focus", "%s: focus ring %s" % (name, has_ring))
        pictures = [tuple(part.getdata()) for part in parts.values()]
        self.assertEqual(len(set(pictures)), 5)

    def test_four_states_have_no_focus(self):
        parts = self.states("b4.bmp", 4)
        faces = [part.getpixel((6, 12)) for part in parts]
        r, g, b = faces[3]
        self.assertTrue(r == g == b, "fourth part: got %s, expected the grey disabled face"
                        % (faces[3],))
        self.assertNotIn((255, 214, 0), {p for part in parts for p in part.getdata()})

    def test_messenger_order_moves_focus_before_hover(self):
        default = self.states("d.bmp")
        messenger = self.states("m.bmp", 5, "--order", "messenger")
        for index, name in enumerate(lib.BUTTON_ORDER_MESSENGER):
            expected = default[lib.BUTTON_ORDER_5.index(name)]
            self.assertEqual(list(messenger[index].getdata()), list(expected.getdata()),
                             "part %d should show %s" % (index, name))
        with self.assertRaises(gen.AssetError):
            self.states("x.bmp", 5, "--order", "normal,pressed,hover,hover,disabled")

    def test_marker_states_and_shape(self):
        for count, shape in ((5, "ellipse"), (4, "round")):
            with self.subTest(count=count, shape=shape):
                image = self.rgb("buttons", "mk.bmp", "--size", "35x35", "--states",
                                 str(count), "--marker", "--marker-strip", "7", "--shape",
                                 shape, "--text", "吃")
                for index in range(count):
                    part = image.crop((35 * index, 0, 35 * index + 35, 35))
                    inside = set(part.getdata()) - {MAGENTA}
                    expected = lib.rgb_of(lib.marker_colour(7, index))
                    self.assertEqual(inside, {expected}, "state %d" % index)
                    self.assertEqual(part.getpixel((0, 0)), MAGENTA)


class BitmapTest(TempDirTest):
    def test_gradient_runs_from_fill_to_bottom_colour(self):
        image = self.rgb("bitmap", "grad.bmp", "--size", "120x60", "--fill", "#000040",
                         "--gradient", "#40C000")
        self.assertEqual(image.size, (120, 60))
        self.assertEqual(image.getpixel((5, 0)), (0, 0, 0x40))
        self.assertEqual(image.getpixel((100, 59)), (0x40, 0xC0, 0))
        greens = [image.getpixel((60, y))[1] for y in range(60)]
        self.assertEqual(greens, sorted(greens))
        self.assertEqual(bmp_bit_count(self.path("grad.bmp")), 24)

    def test_border_and_text(self):
        image = self.rgb("bitmap", "bg.bmp", "--size", "120x60", "--fill", "#000040",
                         "--border", "#FFFFFF", "--border-width", "2", "--text", "历史",
                         "--text-colour", "#FF0000")
        for point in ((0, 30), (1, 30), (119, 0), (60, 58)):
            self.assertEqual(image.getpixel(point), (255, 255, 255), "border at %s" % (point,))
        self.assertEqual(image.getpixel((2, 30)), (0, 0, 0x40))
        red = [p for p in image.getdata() if p[0] > 200 and p[1] < 80]
        self.assertGreater(len(red), 30, "the text is drawn")

    def test_formats(self):
        cases = [("a.png", (), "PNG"), ("a.jpg", (), "JPEG"), ("a.bmp", (), "BMP"),
                 ("avatar.img", ("--format", "png"), "PNG")]
        for name, options, expected in cases:
            with self.subTest(name=name):
                out = self.make("bitmap", name, "--size", "40x40", "--text", "张", *options)
                with Image.open(out) as image:
                    self.assertEqual((image.format, image.size), (expected, (40, 40)))

    def test_marker(self):
        image = self.rgb("bitmap", "m.bmp", "--size", "16x16", "--marker", "--marker-strip",
                         "2", "--marker-cell", "9", "--text", "x")
        self.assertEqual(set(image.getdata()), {lib.rgb_of(lib.marker_colour(2, 9))})

    def test_band_across_a_gradient(self):
        image = self.rgb("bitmap", "band.bmp", "--size", "40x30", "--fill", "#000040",
                         "--gradient", "#0000C0", "--band", "4,10,#F0E0C0")
        self.assertEqual({image.getpixel((x, y)) for x in range(40) for y in range(4, 10)},
                         {(0xF0, 0xE0, 0xC0)})
        self.assertNotEqual(image.getpixel((20, 3)), (0xF0, 0xE0, 0xC0))
        self.assertNotEqual(image.getpixel((20, 10)), (0xF0, 0xE0, 0xC0))
        for band in ("4,10", "10,4,#FFFFFF", "0,31,#FFFFFF", "a,b,#FFFFFF"):
            with self.subTest(band=band):
                with self.assertRaises(gen.AssetError):
                    self.make("bitmap", "bad.bmp", "--size", "40x30", "--band", band)


class FaceTest(TempDirTest):
    def face(self, gender, number, *options):
        return self.rgb("face", "%s%d.bmp" % (gender, number), "--gender", gender, "--number",
                        str(number), *options)

    def test_every_face_differs_and_is_repeatable(self):
        faces = {}
        for gender in ("male", "female"):
            for number in range(1, 5):
                image = self.face(gender, number)
                self.assertEqual(image.size, (128, 96))
                faces[(gender, number)] = image.tobytes()
        self.assertEqual(len(set(faces.values())), 8, "two faces look the same")
        self.assertEqual(self.face("male", 3).tobytes(), faces[("male", 3)])

    def test_a_face_is_drawn_on_its_ground(self):
        image = self.face("female", 2, "--size", "64x48")
        self.assertEqual(image.size, (64, 48))
        ground = image.getpixel((1, 1))
        self.assertEqual(image.getpixel((62, 1)), ground)
        self.assertNotEqual(image.getpixel((32, 20)), ground, "no head in the middle")
        self.assertGreater(len(set(image.getdata())), 6, "eyes, mouth and hair are drawn")

    def test_marker_cells_tell_gender_and_number_apart(self):
        cases = [("male", 1, 0), ("female", 1, 1), ("male", 3, 4), ("female", 4, 7)]
        for gender, number, cell in cases:
            with self.subTest(gender=gender, number=number):
                image = self.face(gender, number, "--marker", "--marker-strip", "5")
                self.assertEqual(set(image.getdata()), {lib.rgb_of(lib.marker_colour(5, cell))})

    def test_bad_options_are_refused(self):
        for options in (("--gender", "other"), ("--gender", "male", "--number", "0")):
            with self.subTest(options=options):
                with self.assertRaises(gen.AssetError):
                    self.make("face", "bad.bmp", *options)


def read_tga(path):
    """A small independent TGA reader: (width, height, top-left flag, rows of RGBA top down).
    It decodes run-length data row by row and fails on a packet that crosses a row."""
    with open(path, "rb") as f:
        data = f.read()
    (id_len, cmap_type, image_type, _, _, _, _, _, w, h, bpp,
     descriptor) = struct.unpack_from("<BBBHHBHHHHBB", data, 0)
    assert cmap_type == 0 and bpp == 32 and descriptor & 0x0F == 8, "32-bit with 8 alpha bits"
    assert image_type in (2, 10), "true-colour, raw or RLE"
    pos = 18 + id_len
    rows = []
    for _ in range(h):
        row = []
        if image_type == 2:
            for _ in range(w):
                b, g, r, a = data[pos:pos + 4]
                row.append((r, g, b, a))
                pos += 4
        else:
            while len(row) < w:
                packet = data[pos]
                pos += 1
                count = (packet & 0x7F) + 1
                assert len(row) + count <= w, "RLE packet crosses a row"
                if packet & 0x80:
                    b, g, r, a = data[pos:pos + 4]
                    row += [(r, g, b, a)] * count
                    pos += 4
                else:
                    for _ in range(count):
                        b, g, r, a = data[pos:pos + 4]
                        row.append((r, g, b, a))
                        pos += 4
        rows.append(row)
    top_left = bool(descriptor & 0x20)
    if not top_left:
        rows.reverse()
    assert data[-18:] == b"TRUEVISION-XFILE.\0"
    return w, h, top_left, rows


class TgaTest(TempDirTest):
    def test_soft_shape_alpha(self):
        out = self.make("tga", "soft.tga", "--size", "60x40", "--shape", "round",
                        "--colour", "#102030", "--opacity", "200", "--feather", "6")
        w, h, _, rows = read_tga(out)
        self.assertEqual((w, h), (60, 40))
        self.assertEqual(rows[20][30], (0x10, 0x20, 0x30, 200))
        self.assertEqual(rows[0][0][3], 0)
        edge = {rows[20][x][3] for x in range(0, 12)}
        self.assertTrue(any(0 < a < 200 for a in edge), "edge alphas: got %s" % sorted(edge))
        self.assertTrue(all(p == (0, 0, 0, 0) for row in rows for p in row if p[3] == 0),
                        "fully transparent pixels carry no colour")

    def test_hard_edge_dark_overlay(self):
        out = self.make("tga", "black.tga", "--size", "20x30", "--opacity", "128",
                        "--feather", "0")
        _, _, _, rows = read_tga(out)
        self.assertEqual({p for row in rows for p in row}, {(0, 0, 0, 128)})

    def test_encoder_origin_and_rle(self):
        # An asymmetric picture shows whether rows are stored in the order the header says.
        picture = Image.new("RGBA", (7, 5), (0, 0, 0, 0))
        for x in range(7):
            picture.putpixel((x, 0), (255, 0, 0, 255))
        picture.putpixel((6, 4), (0, 0, 255, 77))
        expected = [[picture.getpixel((x, y)) for x in range(7)] for y in range(5)]
        for rle in (False, True):
            for top_left in (False, True):
                with self.subTest(rle=rle, top_left=top_left):
                    out = self.path("enc.tga")
                    lib.write_atomic(out, lib.tga_bytes(picture, rle, top_left))
                    w, h, flag, rows = read_tga(out)
                    self.assertEqual(flag, top_left)
                    self.assertEqual(rows, expected)
                    with Image.open(out) as image:
                        self.assertEqual(list(image.convert("RGBA").getdata()),
                                         [p for row in expected for p in row], "PIL agrees")

    def test_rle_of_long_runs_and_mixed_rows(self):
        # Runs longer than one packet (128) and raw stretches between runs.
        picture = Image.new("RGBA", (300, 3), (0, 0, 0, 0))
        for x in range(0, 300, 3):
            picture.putpixel((x, 1), (x % 256, 1, 2, 255))
        out = self.path("runs.tga")
        lib.write_atomic(out, lib.tga_bytes(picture, rle=True))
        _, _, _, rows = read_tga(out)
        self.assertEqual(rows, [[picture.getpixel((x, y)) for x in range(300)]
                                for y in range(3)])
        self.assertLess(os.path.getsize(out), 300 * 3 * 4 // 2)

    def test_generator_options_reach_the_header(self):
        for rle, origin in ((True, "top-left"), (False, "bottom-left")):
            options = ["--size", "33x17", "--origin", origin] + (["--rle"] if rle else [])
            out = self.make("tga", "o.tga", *options)
            with open(out, "rb") as f:
                header = f.read(18)
            self.assertEqual(header[2], 10 if rle else 2)
            self.assertEqual(bool(header[17] & 0x20), origin == "top-left")


class GifTest(TempDirTest):
    def frames(self, path):
        with Image.open(path) as image:
            result = []
            for index in range(image.n_frames):
                image.seek(index)
                result.append((image.convert("RGBA"), image.info.get("duration")))
            return image.info.get("loop"), result

    def test_frame_count_delays_and_loop(self):
        cases = [  # options, frame count, delays, loop in the file
            (("--delays", "100,200,300"), 3, [100, 200, 300], 0),
            (("--frames", "4", "--delays", "50", "--loop", "3"), 4, [50] * 4, 3),
            (("--delays", "70", "--no-loop"), 1, [70], None),
        ]
        for options, count, delays, loop in cases:
            with self.subTest(options=options):
                loop_in_file, frames = self.frames(self.make("gif", "a.gif", "--size", "40x30",
                                                      *options))
                self.assertEqual(len(frames), count)
                self.assertEqual([d for _, d in frames], delays)
                self.assertEqual(loop_in_file, loop)

    def test_frames_differ_and_background(self):
        for background, expected in (("transparent", 0), ("black", 255)):
            with self.subTest(background=background):
                _, frames = self.frames(self.make("gif", "b.gif", "--size", "48x32",
                                                  "--frames", "5", "--delays", "100",
                                                  "--background", background))
                pictures = [tuple(f.getdata()) for f, _ in frames]
                self.assertEqual(len(set(pictures)), 5, "each frame is its own picture")
                for index, (frame, _) in enumerate(frames):
                    alphas = {p[3] for p in frame.getdata()}
                    self.assertIn(expected, alphas, "frame %d background" % index)
                    if background == "transparent":
                        # A frame shows nothing of the one before it.
                        self.assertEqual(frame.getpixel((47 if index == 0 else 0, 16))[3], 0)

    def test_marker_frames(self):
        _, frames = self.frames(self.make("gif", "m.gif", "--size", "20x20", "--frames", "6",
                                          "--delays", "40", "--marker", "--marker-strip", "4"))
        for index, (frame, _) in enumerate(frames):
            got = frame.getpixel((10, 10))
            expected = lib.rgb_of(lib.marker_colour(4, index)) + (255,)
            self.assertEqual(got, expected, "frame %d: got %s, expected %s"
                             % (index, got, expected))

    def test_encoder_round_trip_through_table_resets(self):
        # Noise fills the 4096-entry code table several times over.
        import random
        rng = random.Random(5)
        palette = [(i, 255 - i, i // 2) for i in range(256)]
        frames = [bytes(rng.randrange(256) for _ in range(150 * 100)),
                  bytes((i // 7) % 3 for i in range(150 * 100))]
        data = lib.gif_bytes((150, 100), frames, palette, [100, 100])
        image = Image.open(io.BytesIO(data))
        for index, pixels in enumerate(frames):
            image.seek(index)
            self.assertEqual(list(image.convert("RGB").getdata()), [palette[i] for i in pixels],
                             "frame %d" % index)

    def test_bad_delays(self):
        for options in (("--frames", "3", "--delays", "10,20"), ("--delays", "5"),
                        ("--delays", "a,b")):
            with self.subTest(options=options), self.assertRaises(gen.AssetError):
                self.make("gif", "bad.gif", "--size", "10x10", *options)


class EmoticonTest(TempDirTest):
    def frames(self, path):
        with Image.open(path) as image:
            result = []
            for index in range(image.n_frames):
                image.seek(index)
                result.append(image.convert("RGB"))
            return result

    def test_thirty_faces_each_in_its_colour_and_each_playing(self):
        firsts = set()
        colours = set()
        for number in range(1, 31):
            with self.subTest(number=number):
                frames = self.frames(self.make("emoticon", "e%d.gif" % number, "--number", str(number)))
                self.assertEqual(len(frames), 4)
                face = lib.rgb_of(lib.emoticon_face_colour(number))
                counts = [list(f.getdata()).count(face) for f in frames]
                self.assertGreater(min(counts), 150, "the face fills most of the picture")
                self.assertEqual(frames[0].getpixel((0, 0)), (255, 255, 255))
                self.assertIn(lib.rgb_of(0x302010), frames[0].getdata())
                self.assertGreater(len({tuple(f.getdata()) for f in frames}), 2, "the face plays")
                firsts.add(tuple(frames[0].getdata()))
                colours.add(face)
        self.assertEqual(len(firsts), 30, "every emoticon is its own picture")
        self.assertEqual(len(colours), 30)

    def test_size_delays_and_bad_options(self):
        path = self.make("emoticon", "big.gif", "--number", "7", "--size", "32x30", "--frames", "3",
                         "--delays", "100,200,300")
        with Image.open(path) as image:
            self.assertEqual(image.size, (32, 30))
            durations = []
            for index in range(image.n_frames):
                image.seek(index)
                durations.append(image.info.get("duration"))
        self.assertEqual(durations, [100, 200, 300])
        for options in (("--number", "0"), ("--number", "31"), ("--number", "1", "--size", "8x8"),
                        ("--number", "1", "--frames", "2", "--delays", "1,2,3")):
            with self.subTest(options=options), self.assertRaises(gen.AssetError):
                self.make("emoticon", "bad.gif", *options)


def read_wave(path):
    """(format tag, channels, rate, bits, samples as ints) from a RIFF WAVE file."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = struct.unpack_from("<4sI", data, pos)
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body, 0)
        elif chunk == b"data":
            samples = struct.unpack("<%dh" % (len(body) // 2), body)
        pos += 8 + size + (size & 1)
    tag, channels, rate, _, _, bits = fmt
    return tag, channels, rate, bits, samples


def rms(samples):
    return (sum(s * s for s in samples) / max(1, len(samples))) ** 0.5


class VoiceTest(TempDirTest):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("espeak-ng") or not shutil.which("sox"):
            raise unittest.SkipTest("needs espeak-ng and sox")

    def speak(self, name, text, *options):
        return read_wave(self.make("voice", name, "--text", text, *options))

    def test_format_and_speech(self):
        for options in ((), ("--voice", "female"), ("--lang", "yue"),
                        ("--voice", "female", "--lang", "yue")):
            with self.subTest(options=options):
                tag, channels, rate, bits, samples = self.speak("v.wav", "东风", *options)
                self.assertEqual((tag, channels, rate, bits), (1, 1, 22050, 16))
                self.assertGreater(len(samples), 22050 * 0.3, "at least 0.3 s of speech")
                self.assertGreater(rms(samples), 500, "audible")

    def test_different_texts_and_voices_give_different_audio(self):
        takes = {
            "east": self.speak("a.wav", "东风")[4],
            "eight": self.speak("b.wav", "八万")[4],
            "east female": self.speak("c.wav", "东风", "--voice", "female")[4],
            "east dialect": self.speak("d.wav", "东风", "--lang", "yue")[4],
        }
        self.assertEqual(len(set(takes.values())), len(takes))
        longer = self.speak("e.wav", "东风 南风 西风 北风")[4]
        self.assertGreater(len(longer), len(takes["east"]) * 2, "more text, more speech")

    def test_chinese_is_read_as_chinese(self):
        # espeak-ng marks a switch to another language in its phonemes, e.g. "(en)" when a
        # voice reads romanised Chinese as English words.
        for lang in ("cmn", "yue"):
            for voice in ("male", "female"):
                with self.subTest(lang=lang, voice=voice):
                    phonemes = subprocess.run(
                        ["espeak-ng", "-q", "-x", "-v",
                         gen.espeak_voice(lang, gen.VOICE_VARIANTS[voice]), "东风 八万 碰"],
                        check=True, stdout=subprocess.PIPE, text=True).stdout
                    self.assertNotIn("(", phonemes, "got %r" % phonemes)
                    self.assertGreaterEqual(phonemes.count("_|"), 5, "one word per syllable")

    def test_text_starting_with_a_dash_is_spoken(self):
        _, _, _, _, samples = self.speak("dash.wav", "-v 一万")
        self.assertGreater(len(samples), 22050 * 0.3)


class ToneTest(TempDirTest):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("sox"):
            raise unittest.SkipTest("needs sox")

    def test_effect_length_and_frequency(self):
        cases = [(440, 0.5, "sine"), (1000, 0.2, "square"), (660, 0.3, "triangle")]
        for freq, length, shape in cases:
            with self.subTest(freq=freq, shape=shape):
                out = self.make("tone", "t.wav", "--freq", str(freq), "--length", str(length),
                                "--shape", shape)
                tag, channels, rate, bits, samples = read_wave(out)
                self.assertEqual((tag, channels, rate, bits), (1, 1, 22050, 16))
                self.assertAlmostEqual(len(samples), length * 22050, delta=2)
                crossings = sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)
                self.assertAlmostEqual(crossings, freq * length, delta=freq * length * 0.05 + 2)

    def test_melody_loops_cleanly(self):
        out = self.make("tone", "m.wav", "--melody", "C5:2 E5:2 R:1 G5:3", "--beat", "0.25")
        _, _, _, _, samples = read_wave(out)
        self.assertAlmostEqual(len(samples), 2.0 * 22050, delta=8)
        self.assertLess(max(abs(s) for s in samples[-20:]), 300, "ends in silence")
        self.assertLess(abs(samples[0]), 300, "starts in silence")
        rest = samples[int(1.05 * 22050):int(1.2 * 22050)]
        self.assertLess(max(abs(s) for s in rest), 50, "the rest is silent")
        default = read_wave(self.make("tone", "d.wav", "--melody"))[4]
        self.assertGreater(len(default), 3 * 22050, "the default tune lasts a few seconds")

    def test_bad_notes(self):
        for melody in ("C5:x", "C5:0", "Q9:1"):
            with self.subTest(melody=melody), self.assertRaises(gen.AssetError):
                self.make("tone", "bad.wav", "--melody", melody)


def read_icon_directory(path):
    with open(path, "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    entries = []
    for i in range(count):
        w, h, _, _, field1, field2, size, offset = struct.unpack_from("<BBBBHHII", data,
                                                                      6 + 16 * i)
        header = struct.unpack_from("<IiiHH", data, offset)
        entries.append(dict(w=w or 256, h=h or 256, field1=field1, field2=field2, size=size,
                            offset=offset, header=header, data=data[offset:offset + size]))
    return kind, entries


class IconCursorTest(TempDirTest):
    def test_icon_has_32_and_16_pixel_images(self):
        out = self.make("icon", "i.ico", "--text", "麻", "--shape", "ellipse")
        kind, entries = read_icon_directory(out)
        self.assertEqual(kind, 1)
        self.assertEqual([(e["w"], e["h"]) for e in entries], [(32, 32), (16, 16)])
        for e in entries:
            self.assertEqual(e["field2"], 32, "32 bits per pixel")
            self.assertEqual(e["header"], (40, e["w"], e["h"] * 2, 1, 32))
            stride = ((e["w"] + 31) // 32) * 4
            self.assertEqual(e["size"], 40 + e["w"] * e["h"] * 4 + stride * e["h"])
            # The bottom-left corner, outside the ellipse: transparent, mask bit set.
            colour = e["data"][40:44]
            mask_first = e["data"][40 + e["w"] * e["h"] * 4]
            self.assertEqual(colour[3], 0)
            self.assertTrue(mask_first & 0x80)
        with Image.open(out) as image:
            image.size = (32, 32)
            picture = image.convert("RGBA")
        self.assertEqual(picture.getpixel((0, 0))[3], 0)
        self.assertEqual(picture.getpixel((16, 16))[3], 255)

    def test_cursor_hotspot(self):
        out = self.make("cursor", "c.cur", "--hotspot", "5,9")
        kind, entries = read_icon_directory(out)
        self.assertEqual(kind, 2)
        self.assertEqual(len(entries), 1)
        e = entries[0]
        self.assertEqual((e["w"], e["h"], e["field1"], e["field2"]), (32, 32, 5, 9))
        # The arrow's tip sits on the hotspot: that pixel is opaque (row 9 from the top).
        row = 31 - 9
        tip = e["data"][40 + (row * 32 + 5) * 4:40 + (row * 32 + 5) * 4 + 4]
        self.assertEqual(tip[3], 255)
        with self.assertRaises(gen.AssetError):
            self.make("cursor", "bad.cur", "--hotspot", "32,0")


class BatchTest(TempDirTest):
    MANIFEST = """\
# tiles and buttons
strip tiles.bmp --cell 20x28 --texts "一|二|三"
buttons res/start.bmp --size 40x20 --text 开始
voice BOY1_EAST.wav --text "东 风" --voice male

voice GIRL1_EAST.wav --text 东风 --voice female
gif anim.gif --size 16x16 --delays 100,200
tone tick.wav --freq 1200 --length 0.05
"""

    def write_manifest(self, text, name="m.txt"):
        path = self.path(name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_gen(self, *args):
        return subprocess.run([sys.executable, os.path.join(HERE, "gen.py"), *args],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_batch_matches_single_runs_and_lists_outputs(self):
        manifest = self.write_manifest(self.MANIFEST)
        names = ["tiles.bmp", "res/start.bmp", "BOY1_EAST.wav", "GIRL1_EAST.wav", "anim.gif",
                 "tick.wav"]
        listed = self.run_gen("batch", "--manifest", manifest, "--list")
        self.assertEqual(listed.stdout.split(), names)
        result = self.run_gen("batch", "--manifest", manifest, "--outdir", self.path("out"))
        self.assertEqual(result.returncode, 0, result.stderr)
        serial = gen.batch(["--manifest", manifest, "--outdir", self.path("serial"),
                            "--jobs", "1"])
        self.assertEqual(serial, 0)
        single = self.make("voice", "single.wav", "--text", "东 风", "--voice", "male")
        for name in names:
            with open(self.path("out/" + name), "rb") as a, \
                    open(self.path("serial/" + name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        with open(single, "rb") as a, open(self.path("out/BOY1_EAST.wav"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_bad_manifests(self):
        cases = [
            ("strip a.bmp --cell 10x10\nsparkle b.bmp\n", "m.txt:2: unknown kind"),
            ("strip ../a.bmp --cell 10x10\n", "leaves the folder"),
            ("strip a.bmp --cell 10x10\ntone a.bmp\n", "written twice"),
            ("strip a.bmp --cell 'x\n", "m.txt:1"),
            ("strip\n", "expected 'KIND OUTNAME"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                manifest = self.write_manifest(text)
                result = self.run_gen("batch", "--manifest", manifest, "--outdir",
                                      self.path("bad"))
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_a_failing_line_fails_the_batch_and_names_it(self):
        manifest = self.write_manifest("strip ok.bmp --cell 10x10\n"
                                       "strip bad.bmp --cell 10x10 --fill nope\n")
        result = self.run_gen("batch", "--manifest", manifest, "--outdir", self.path("o"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("line 2 (bad.bmp)", result.stderr)
        self.assertTrue(os.path.exists(self.path("o/ok.bmp")))
        self.assertFalse(os.path.exists(self.path("o/bad.bmp")))

    def test_command_line_errors(self):
        result = self.run_gen("strip", "--out", self.path("x.bmp"), "--cell", "0x5")
        self.assertEqual(result.returncode, 1)
        self.assertIn("gen.py strip:", result.stderr)
        self.assertEqual(self.run_gen("nosuchkind", "--out", "x").returncode, 1)


class DeterminismTest(TempDirTest):
    CASES = [
        ("strip", "s.bmp", "--cell", "24x32", "--texts", "一|發", "--sub-texts", "万|",
         "--shape", "round"),
        ("buttons", "b.bmp", "--size", "50x20", "--text", "确定"),
        ("bitmap", "p.png", "--size", "30x30", "--gradient", "#FFFFFF", "--text", "李"),
        ("bitmap", "p.jpg", "--size", "30x30", "--text", "李"),
        ("tga", "t.tga", "--size", "30x20", "--rle"),
        ("gif", "g.gif", "--size", "30x20", "--delays", "100,200"),
        ("voice", "v.wav", "--text", "碰", "--voice", "female"),
        ("tone", "t.wav", "--freq", "500", "--freq-end", "900", "--length", "0.1"),
        ("tone", "n.wav", "--shape", "noise", "--length", "0.1"),
        ("tone", "m.wav", "--melody", "C5:1 D5:1"),
        ("icon", "i.ico", "--text", "友"),
        ("cursor", "c.cur", "--hotspot", "3,3"),
    ]

    def test_same_arguments_same_bytes(self):
        for kind, name, *options in self.CASES:
            if kind in ("voice", "tone") and not (shutil.which("sox") and
                                                  shutil.which("espeak-ng")):
                continue
            with self.subTest(kind=kind, name=name):
                first = self.make(kind, "1-" + name, *options)
                second = self.make(kind, "2-" + name, *options)
                with open(first, "rb") as a, open(second, "rb") as b:
                    self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
