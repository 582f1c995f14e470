// The grey form of an avatar, in integer arithmetic on the picture's own pixels.
#pragma once
#include <cstdint>

// A 24-bit picture, rows `pitch` bytes apart from the first row given (negative for bottom-up):
// each pixel's bytes b0, b1, b2 become (3 b0 + 7 b1) / 10.
void GreyRows24(uint8_t* firstRow, int width, int height, int pitch);

// Any other depth, pixel by pixel: (7 green + 3 red) / 10.
uint8_t GreyOfColour(uint8_t red, uint8_t green);
