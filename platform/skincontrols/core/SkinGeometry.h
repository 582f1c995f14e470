// Pixel geometry of skinned pictures, free of windows: clipping a cell copy to its picture and
// finding the pixels that are not the key colour (the shape of a window region).
#pragma once

#include <cstdint>
#include <vector>

struct SkinSpan
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A copy of width x height from (srcX, srcY) of a srcWidth x srcHeight picture to (dstX, dstY),
// cut to the part that lies inside the picture; the destination moves with the cut. False when
// nothing is left to copy.
bool ClipCellToPicture(int& dstX, int& dstY, int& width, int& height, int& srcX, int& srcY, int srcWidth,
                       int srcHeight);

// The runs of pixels that differ from `keyRgb` (0x00RRGGBB; the top byte of each pixel is
// ignored), row by row from the top, each run one pixel high. `pixels` holds `height` rows of
// `stride` pixels, the top row first.
std::vector<SkinSpan> OpaqueRuns(const uint32_t* pixels, int width, int height, int stride, uint32_t keyRgb);

// Width of one state of a strip of `states` states side by side (0 for no states).
constexpr int StatePartWidth(int stripWidth, int states) { return states > 0 ? stripWidth / states : 0; }
