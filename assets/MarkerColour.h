// Marker colours: in marker mode assets/gen.py paints every cell, state or frame in one flat
// colour, so a test can read a painted pixel and tell which cell of which strip was drawn.
// gen.py (assetlib.marker_colour) uses the same formula; keep the two in step.
#pragma once

#include <cstdint>

// 0x00RRGGBB with R = cell & 0xFF, G = 0x40 + ((cell >> 8) & 0x3F), B = 0x80 | (strip & 0x7F).
// G stays within 0x40..0x7F and B at 0x80 or above, so no marker is magenta, black or white.
constexpr uint32_t MarkerColour(int strip, int cell)
{
    const uint32_t red = static_cast<uint32_t>(cell) & 0xFFu;
    const uint32_t green = 0x40u + ((static_cast<uint32_t>(cell) >> 8) & 0x3Fu);
    const uint32_t blue = 0x80u | (static_cast<uint32_t>(strip) & 0x7Fu);
    return (red << 16) | (green << 8) | blue;
}

// The same value as a GDI COLORREF (0x00BBGGRR), for comparing with GetPixel.
constexpr uint32_t MarkerColourRef(int strip, int cell)
{
    const uint32_t rgb = MarkerColour(strip, cell);
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
