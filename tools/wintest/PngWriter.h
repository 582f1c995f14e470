// Writes 24-bit RGB pixels as a PNG file. Portable (no windows.h) so the host build tests it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

// One image, row-major, top row first, 3 bytes (R, G, B) a pixel.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

// The PNG as bytes: uncompressed (stored) deflate blocks keep the writer small and exact.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);
bool SavePng(const RgbImage& image, const std::string& path);

}  // namespace wintest
