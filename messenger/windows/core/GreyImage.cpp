/*
 * Turns colours into grey in place, using integer weights that add up to ten.
 */
#include "GreyImage.h"

void GreyRows24(uint8_t* firstRow, int width, int height, int pitch)
{
    for (int y = 0; y < height; ++y) {
        uint8_t* pixel = firstRow + static_cast<intptr_t>(y) * pitch;
        for (int x = 0; x < width; ++x, pixel += 3) {
            // Bytes 100 and 200 give (300 + 1400) / 10 = 170.
            const uint8_t grey = static_cast<uint8_t>((3 * pixel[0] + 7 * pixel[1]) / 10);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
}

uint8_t GreyOfColour(uint8_t red, uint8_t green) { return static_cast<uint8_t>((7 * green + 3 * red) / 10); }
