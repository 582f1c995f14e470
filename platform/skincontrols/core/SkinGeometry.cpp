/*
 * Clips a cell copy to its source picture, and lists the horizontal runs of pixels that differ
 * from a key colour. Both work on plain numbers and memory.
 */
#include "SkinGeometry.h"

#include <algorithm>

bool ClipCellToPicture(int& dstX, int& dstY, int& width, int& height, int& srcX, int& srcY, int srcWidth, int srcHeight)
{
    // With srcX -3, width 10 and dstX 5, this leaves srcX 0, width 7 and dstX 8.
    if (srcX < 0) {
        width += srcX;
        dstX -= srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        height += srcY;
        dstY -= srcY;
        srcY = 0;
    }
    // A start beyond the picture gives a negative width, hence false; the arguments stay changed.
    width = std::min(width, srcWidth - srcX);
    height = std::min(height, srcHeight - srcY);
    return width > 0 && height > 0;
}

std::vector<SkinSpan> OpaqueRuns(const uint32_t* pixels, int width, int height, int stride, uint32_t keyRgb)
{
    std::vector<SkinSpan> runs;
    if (pixels == nullptr || width <= 0 || height <= 0)
        return runs;
    const uint32_t key = keyRgb & 0x00FFFFFFu;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & 0x00FFFFFFu) == key)
                ++x;
            const int start = x;
            while (x < width && (row[x] & 0x00FFFFFFu) != key)
                ++x;
            // A row ending in key pixels leaves start at width, so no empty span is added.
            if (x > start)
                runs.push_back(SkinSpan{start, y, x - start, 1});
        }
    }
    return runs;
}
