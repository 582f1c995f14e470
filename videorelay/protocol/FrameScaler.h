// Nearest-neighbour scaling of a 24-bit frame to 176 x 144.
#pragma once

#include <cstdint>

// Source: `width` x `height` pixels of 3 bytes in rows of width * 3 bytes. Destination: 76,032
// bytes, rows of 528. The steps are width / 176 and height / 144, accumulated once per column and
// once per row from 0.0, so the sampling matches the one the host was built against.
void ScaleFrameTo176x144(const std::uint8_t* source, int width, int height, std::uint8_t* destination);
