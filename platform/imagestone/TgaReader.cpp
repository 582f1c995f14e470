/*
 * Turns 32-bit TGA bytes into rows of ARGB pixels with the top row first. ReadTgaFile loads a file
 * into memory and passes it to ReadTga, which checks the header, works out where the pixels start,
 * has DecodePixels unpack them in file order and then puts each in its place. The result is built
 * in a local image and moved out last, so the caller's image is unchanged after a refusal.
 */
#include "TgaReader.h"

#include <cstdio>
#include <memory>

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr uint8_t kTypeTrueColour = 2;
constexpr uint8_t kTypeTrueColourRle = 10;
constexpr uint8_t kTopOriginBit = 0x20;
constexpr uint8_t kRightOriginBit = 0x10;
// Larger than any overlay could be, small enough that a hostile header cannot ask for much.
constexpr size_t kMaxFileBytes = 4 * size_t{kTgaMaxSide} * kTgaMaxSide + (size_t{1} << 20);

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Blue comes first in the file and alpha last. The bytes are widened before the shift, because an
// int could not hold an alpha of 128 or more moved up by 24 bits.
uint32_t PixelFromBgra(const uint8_t* p)
{
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// Reads width * height pixels in file order; false when the data runs out first.
bool DecodePixels(const uint8_t* p, const uint8_t* end, bool rle, size_t count, std::vector<uint32_t>& out)
{
    out.clear();
    // Reserves the full picture before any data is read, so the caller must have limited the sides
    // first; at 4096 x 4096 this is 64 MiB.
    out.reserve(count);
    while (out.size() < count) {
        if (!rle) {
            if (end - p < 4)
                return false;
            out.push_back(PixelFromBgra(p));
            p += 4;
            continue;
        }
        if (p >= end)
            return false;
        const uint8_t packet = *p++;
        // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, 0x03 is
        // followed by 4 separate pixels.
        const size_t run = (packet & 0x7F) + 1u;
        // The loop condition keeps out.size() below count, so the subtraction cannot wrap.
        if (run > count - out.size())
            return false;  // a packet that runs past the picture
        if (packet & 0x80) {
            if (end - p < 4)
                return false;
            out.insert(out.end(), run, PixelFromBgra(p));
            p += 4;
        } else {
            if (static_cast<size_t>(end - p) < run * 4)
                return false;
            for (size_t i = 0; i < run; ++i, p += 4)
                out.push_back(PixelFromBgra(p));
        }
    }
    return true;
}

}  // namespace

bool ReadTga(const uint8_t* data, size_t size, TgaImage& out)
{
    if (data == nullptr || size < kHeaderBytes)
        return false;
    const uint8_t idLength = data[0];
    const uint8_t colourMapType = data[1];
    const uint8_t imageType = data[2];
    const uint16_t colourMapLength = ReadWord(data + 5);
    const uint8_t colourMapEntryBits = data[7];
    const int width = ReadWord(data + 12);
    const int height = ReadWord(data + 14);
    const uint8_t bitsPerPixel = data[16];
    const uint8_t descriptor = data[17];

    if (imageType != kTypeTrueColour && imageType != kTypeTrueColourRle)
        return false;
    if (bitsPerPixel != 32 || (descriptor & 0x0F) != 8)
        return false;
    if (width <= 0 || height <= 0 || width > kTgaMaxSide || height > kTgaMaxSide)
        return false;
    if (colourMapType > 1)
        return false;

    // A true-colour picture may still carry a colour map: skip it.
    size_t offset = kHeaderBytes + idLength;
    if (colourMapType == 1)
        offset += size_t{colourMapLength} * ((colourMapEntryBits + 7u) / 8u);
    // Must come before data + offset is formed. An offset equal to the size passes here and fails
    // in DecodePixels, which finds no pixel.
    if (offset > size)
        return false;

    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint32_t> filePixels;
    if (!DecodePixels(data + offset, data + size, imageType == kTypeTrueColourRle, count, filePixels))
        return false;

    // File rows run bottom-up unless the top-origin bit is set; columns right-to-left with the
    // right-origin bit.
    const bool topOrigin = (descriptor & kTopOriginBit) != 0;
    const bool rightOrigin = (descriptor & kRightOriginBit) != 0;
    TgaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(count);
    for (int row = 0; row < height; ++row) {
        // In a bottom-up file of height 2, file row 0 goes to row 1 and file row 1 to row 0.
        const int targetRow = topOrigin ? row : height - 1 - row;
        for (int column = 0; column < width; ++column) {
            const int targetColumn = rightOrigin ? width - 1 - column : column;
            image.pixels[static_cast<size_t>(targetRow) * width + targetColumn] =
                filePixels[static_cast<size_t>(row) * width + column];
        }
    }
    out = std::move(image);
    return true;
}

bool ReadTgaFile(const std::string& path, TgaImage& out)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // Tested before the chunk is stored, so memory stays within 64 MiB of pixels plus 1 MiB.
        // The early return closes the file through the unique_ptr.
        if (bytes.size() + got > kMaxFileBytes)
            return false;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return ReadTga(bytes.data(), bytes.size(), out);
}
