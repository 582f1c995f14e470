#pragma once

// A small reader of Truevision TGA pictures with an alpha channel: true-colour, 32 bits per
// pixel, uncompressed (type 2) or run-length encoded (type 10), either origin. Every size and
// count is checked against the file before it is used; a file that is cut short, claims more
// pixels than it holds or than the limit allows is refused whole. Portable: no windows.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TgaImage
{
    int width = 0;
    int height = 0;
    // Straight (not premultiplied) 0xAARRGGBB, top row first.
    std::vector<uint32_t> pixels;
};

// Largest side the reader accepts; the table's overlays are a few dozen pixels.
constexpr int kTgaMaxSide = 4096;

bool ReadTga(const uint8_t* data, size_t size, TgaImage& out);
bool ReadTgaFile(const std::string& path, TgaImage& out);
