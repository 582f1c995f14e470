/*
 * Takes the encoder's output apart again to prove it. The tests compare both checksums with known
 * values, walk a PNG chunk by chunk and its zlib data block by block back to the pixels, and let
 * PIL decode a saved file where it is installed. Gradient supplies the pictures, with a different
 * colour at each position, so a shifted or swapped pixel shows.
 */
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Each byte is widened before its shift, so a high first byte cannot run into the sign bit of
    // an int.
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

wintest::RgbImage Gradient(int width, int height)
{
    wintest::RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgb.insert(image.rgb.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y)});
    return image;
}

TEST(PngWriter, KnownChecksums)
{
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(wintest::Crc32(bytes, text.size()), 0xCBF43926u);
    EXPECT_EQ(wintest::Adler32(bytes, text.size()), 0x091E01DEu);
}

// 200x200 RGB needs more than one stored block, which is where a length field goes wrong.
TEST(PngWriter, ChunksAndStoredBlocksRoundTrip)
{
    const auto image = Gradient(200, 200);
    const auto png = wintest::EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    std::size_t at = 8;
    std::vector<std::uint8_t> zlib;
    std::vector<std::string> types;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = ReadBigEndian(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        types.push_back(type);
        const std::uint32_t crc = ReadBigEndian(png, at + 8 + length);
        // The CRC covers the type and the data but not the length field, hence length + 4.
        EXPECT_EQ(crc, wintest::Crc32(png.data() + at + 4, length + 4)) << "chunk " << type;
        if (type == "IDAT")
            zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    ASSERT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header. Each stored block then opens with five bytes: the
    // final-block bit, the length and its complement, low byte first.
    std::size_t pos = 2;
    int blocks = 0;
    for (bool last = false; !last; ++blocks) {
        last = zlib.at(pos) & 1;
        const unsigned len = zlib.at(pos + 1) | (zlib.at(pos + 2) << 8);
        const unsigned nlen = zlib.at(pos + 3) | (zlib.at(pos + 4) << 8);
        ASSERT_EQ(len ^ 0xFFFFu, nlen);
        raw.insert(raw.end(), zlib.begin() + pos + 5, zlib.begin() + pos + 5 + len);
        pos += 5 + len;
    }
    EXPECT_GT(blocks, 1);
    // One filter byte and 600 colour bytes a row make 120200 bytes, above the 65535 a stored block
    // can hold.
    ASSERT_EQ(raw.size(), 200u * (1 + 600));
    for (int y = 0; y < 200; ++y) {
        ASSERT_EQ(raw[y * 601], 0) << "filter byte of row " << y;
        ASSERT_EQ(0, std::memcmp(&raw[y * 601 + 1], &image.rgb[y * 600], 600)) << "row " << y;
    }
}

TEST(PngWriter, RefusesInconsistentImage)
{
    // A 4x4 picture needs 48 bytes, not 10.
    wintest::RgbImage image{4, 4, std::vector<std::uint8_t>(10)};
    EXPECT_TRUE(wintest::EncodePng(image).empty());
    EXPECT_FALSE(wintest::SavePng(image, "unused.png"));
}

// An independent decoder (PIL) reads back exactly the pixels written.
TEST(PngWriter, PilReadsThePixels)
{
#if defined(_WIN32)
    GTEST_SKIP() << "PIL is a Linux program: checked in the host build";
#endif
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-pil missing";
    // A row of 37 pixels is 111 bytes, no multiple of four, so stray row padding would shift the
    // pixels.
    const auto image = Gradient(37, 21);
    const std::string path = "pngwriter_test.png";
    ASSERT_TRUE(wintest::SavePng(image, path));
    const std::string cmd =
        "/usr/bin/python3 -c \"from PIL import Image; im=Image.open('" + path +
        "').convert('RGB'); import sys; px=[im.getpixel((x,y)) for (x,y) in [(0,0),(36,20),(5,17)]];"
        " sys.exit(0 if im.size==(37,21) and px==[(0,0,0),(36,20,36^20),(5,17,5^17)] else 1)\"";
    // EXPECT, not ASSERT, so the file is removed after a mismatch too.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::remove(path.c_str());
}

}  // namespace
