// The fast form of a keyed draw, for CSkinImage: a copy of the picture whose key pixels are
// black and a mask that is white exactly there, drawn with two plain blits (AND the mask, then
// OR the copy). Wine runs TransparentBlt about twenty times slower per tile. The copies hold
// the picture's pixels as they were when built; CSkinImage builds them again when it may have
// changed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The pixels of a bitmap as top-down 32-bit 0x00RRGGBB rows, whatever its own format. False
// when they could not all be read.
bool ReadTopDownPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>& pixels);

// A key colour as the pixels of ReadTopDownPixels hold it.
constexpr uint32_t KeyPixel(COLORREF key)
{
    return (static_cast<uint32_t>(GetRValue(key)) << 16) | (static_cast<uint32_t>(GetGValue(key)) << 8) |
           GetBValue(key);
}

class CKeyedPicture
{
public:
    CKeyedPicture() = default;
    CKeyedPicture(const CKeyedPicture&) = delete;
    CKeyedPicture& operator=(const CKeyedPicture&) = delete;

    bool Build(HBITMAP source, int width, int height, COLORREF key);
    bool Matches(HBITMAP source, int width, int height, COLORREF key) const;
    // One cell, already cut to the picture.
    bool Draw(HDC target, int x, int y, int width, int height, int srcX, int srcY) const;

private:
    // A 32-bit top-down DIB section selected into a memory DC of its own.
    class CCanvas
    {
    public:
        CCanvas() = default;
        ~CCanvas();
        CCanvas(const CCanvas&) = delete;
        CCanvas& operator=(const CCanvas&) = delete;

        bool Create(int width, int height);
        HDC Dc() const { return m_dc; }
        uint32_t* Bits() const { return static_cast<uint32_t*>(m_bits); }

    private:
        HDC m_dc = nullptr;
        HBITMAP m_bitmap = nullptr;
        HGDIOBJ m_oldBitmap = nullptr;
        void* m_bits = nullptr;
    };

    HBITMAP m_source = nullptr;
    int m_width = 0;
    int m_height = 0;
    COLORREF m_key = 0;
    CCanvas m_image;
    CCanvas m_mask;
};
