#!/usr/bin/env python3
"""Damaged and hostile variants of a good GIF, for the robustness tests of the picture loaders.

    hostile_gifs.py GOOD.gif OUTDIR
"""
import os
import sys


def variants(good):
    width_at, height_at = 6, 8  # logical screen size, little-endian u16s
    huge = bytearray(good)
    huge[width_at:width_at + 2] = b"\xff\xff"
    huge[height_at:height_at + 2] = b"\xff\xff"
    zero = bytearray(good)
    zero[width_at:width_at + 4] = b"\x00\x00\x00\x00"
    # A global colour table flag claiming 256 entries in a file that ends inside it.
    table_cut = bytearray(good[:13])
    table_cut[10] = 0xF7
    table_cut += b"\x00" * 20
    # Image descriptors whose LZW code size is out of range.
    bad_lzw = bytearray(good)
    at = bad_lzw.find(b"\x2c")
    while at != -1 and at + 10 < len(bad_lzw):
        bad_lzw[at + 10] = 0x0F
        at = bad_lzw.find(b"\x2c", at + 11)
    # Valid-looking files that take Wine's own GIF decoding down: an image with no colour table at
    # all (the decoder crashes), and thousands of control extensions before the first image (it
    # stalls).
    no_colour_table = bytes.fromhex("474946383961020002000000002c0000000002000200000203440205003b")
    packed = good[10]
    first_block = 13 + (3 * (2 << (packed & 7)) if packed & 0x80 else 0)
    control = b"\x21\xf9\x04\x08\x0a\x00\x00\x00"
    many_extensions = good[:first_block] + control * 3000 + good[first_block:]
    noise = bytearray(b"GIF89a")
    state = 12345
    for _ in range(4000):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        noise.append(state >> 16 & 0xFF)
    return {
        "hostile_truncated_half.gif": bytes(good[: len(good) // 2]),
        "hostile_truncated_tail.gif": bytes(good[:-4]),
        "hostile_header_only.gif": bytes(good[:6]),
        "hostile_huge_screen.gif": bytes(huge),
        "hostile_zero_screen.gif": bytes(zero),
        "hostile_table_cut.gif": bytes(table_cut),
        "hostile_bad_lzw.gif": bytes(bad_lzw),
        "hostile_noise.gif": bytes(noise),
        "hostile_no_colour_table.gif": no_colour_table,
        "hostile_many_extensions.gif": many_extensions,
        "hostile_empty.gif": b"",
        "hostile_text.gif": b"this is not a picture\r\n",
    }


def main(argv):
    good_path, outdir = argv[1], argv[2]
    with open(good_path, "rb") as f:
        good = f.read()
    os.makedirs(outdir, exist_ok=True)
    for name, data in variants(good).items():
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
