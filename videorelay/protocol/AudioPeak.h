// The audio level the relay reports for a block of samples.
#pragma once

#include <cstdint>

// Probes at most 200 signed 16-bit values of the block (40 rounds of 5 probes, 50 and 10 frames
// apart) and returns the loudest magnitude, raised by 5000 when it lies between 300 and 17000
// (both excluded). False, with no level, unless the samples are 16-bit and present.
bool AudioPeakLevel(const std::uint8_t* samples, std::uint32_t lengthBytes, std::uint16_t channels,
                    std::uint16_t bitsPerSample, std::uint32_t& level);
