// The conversation file of the skinned rich edit: text in runs of one character format each,
// pictures of the tag folder by their tag number, and other pictures as 32-bit pixels.
//
// Layout, little-endian: "CSRE", u16 version 1, u16 0, then records, each a kind byte:
//   'F' a format: u16 its index (the next one), u32 mask, u32 effects, i32 height, i32 offset,
//       u32 colour, u32 back colour, u8 charset, u8 pitch and family, u8 underline type,
//       u8 face length (0 to 31), the face's bytes
//   'T' text: u16 format, u32 count, count UTF-16 units
//   'P' a tag picture: u16 format, u16 tag number
//   'B' a bitmap: u16 format, u16 width, u16 height, width * height u32 pixels 0x00RRGGBB, top row first
//   'E' the end
// The reader checks every count against the file and stops at the first record it cannot take
// whole. Window-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct tagRichFormat
{
    uint32_t mask = 0;  // CFM_* bits that are valid
    uint32_t effects = 0;
    int32_t height = 0;       // twips
    int32_t offset = 0;       // twips
    uint32_t colour = 0;      // COLORREF
    uint32_t backColour = 0;  // COLORREF
    uint8_t charSet = 0;
    uint8_t pitchAndFamily = 0;
    uint8_t underlineType = 0;
    std::string face;  // at most 31 bytes

    bool operator==(const tagRichFormat& other) const = default;
};

struct tagRichRun
{
    enum Kind
    {
        Text,
        Picture,
        Bitmap,
    };
    Kind kind = Text;
    uint16_t format = 0;
    std::u16string text;           // Text
    uint16_t picture = 0;          // Picture: the tag number
    uint16_t width = 0;            // Bitmap
    uint16_t height = 0;           // Bitmap
    std::vector<uint32_t> pixels;  // Bitmap

    bool operator==(const tagRichRun& other) const = default;
};

struct tagRichDocument
{
    std::vector<tagRichFormat> formats;
    std::vector<tagRichRun> runs;
};

constexpr size_t kRichMaxFormats = 4096;
constexpr uint16_t kRichMaxBitmapSide = 1024;

std::vector<uint8_t> WriteRichDocument(const tagRichDocument& document);

// True for a whole file. On a damaged or foreign one `document` holds the formats and the whole
// runs before the damage (nothing for a foreign file) and false is returned.
bool ReadRichDocument(const uint8_t* data, size_t size, tagRichDocument& document);
