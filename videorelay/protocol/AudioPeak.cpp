/*
 * Estimates the loudness of a block of 16-bit audio from a sparse, evenly spaced set of values
 * instead of scanning it all.
 */
#include "AudioPeak.h"

#include <cstring>

namespace {
const int kRounds = 40;
const int kProbesPerRound = 5;
const std::int32_t kQuietLimit = 300;
const std::int32_t kLoudLimit = 17000;
const std::int32_t kQuietBoost = 5000;
}  // namespace

bool AudioPeakLevel(const std::uint8_t* samples, std::uint32_t lengthBytes, std::uint16_t channels,
                    std::uint16_t bitsPerSample, std::uint32_t& level)
{
    if (!samples || bitsPerSample / 8 * 8 != 16)
        return false;
    const std::uint64_t valueCount = lengthBytes / 2;
    const std::uint64_t c = channels;
    std::int32_t peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int probe = 0; probe < kProbesPerRound; ++probe) {
            // The two strides join into one probe every 10 frames on the first channel: in stereo,
            // round 1 probe 2 reads value 140, which is frame 70. The index doesn't fall as the
            // loops advance, so the first one past the end finishes both.
            const std::uint64_t index = 50 * c * round + 10 * c * probe;
            if (index >= valueCount)
                goto done;
            std::int16_t value;
            std::memcpy(&value, samples + index * 2, sizeof value);
            if (value > peak) {
                peak = value;
            } else if (value < -peak) {
                // Negating -32768 would give 32768, one above the 16-bit maximum.
                peak = value == -32768 ? 32767 : -value;
            }
        }
    }
done:
    if (peak > kQuietLimit && peak < kLoudLimit)
        peak += kQuietBoost;
    level = static_cast<std::uint32_t>(peak);
    return true;
}
