/*
 * Resizes a picture to the fixed event size by copying, for each destination pixel, the source
 * pixel its truncated position falls on, without blending.
 */
#include "FrameScaler.h"

#include "VideoChatRecords.h"

void ScaleFrameTo176x144(const std::uint8_t* source, int width, int height, std::uint8_t* destination)
{
    const double xStep = width * (1.0 / kScaledFrameWidth);
    const double yStep = height * (1.0 / kScaledFrameHeight);
    double sourceY = 0.0;
    for (int row = 0; row < kScaledFrameHeight; ++row, sourceY += yStep) {
        int sourceRow = static_cast<int>(sourceY);
        // Rounding in the accumulated sum could carry the position up to the height itself, so it
        // is held to the last row; this needs a height of at least 1. With 480 rows the step is
        // about 3.33, so row 100 reads source row 333.
        if (sourceRow >= height)
            sourceRow = height - 1;
        const std::uint8_t* sourceLine = source + static_cast<std::size_t>(sourceRow) * width * 3;
        double sourceX = 0.0;
        for (int column = 0; column < kScaledFrameWidth; ++column, sourceX += xStep) {
            int sourceColumn = static_cast<int>(sourceX);
            if (sourceColumn >= width)
                sourceColumn = width - 1;
            const std::uint8_t* pixel = sourceLine + static_cast<std::size_t>(sourceColumn) * 3;
            destination[0] = pixel[0];
            destination[1] = pixel[1];
            destination[2] = pixel[2];
            destination += 3;
        }
    }
}
