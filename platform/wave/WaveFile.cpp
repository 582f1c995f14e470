/*
 * Walks the chunks of a RIFF image in memory and notes where the format and the samples lie. The
 * result points into the caller's bytes, so they must outlive it; only the 16-byte format is
 * copied.
 */
#include "WaveFile.h"

#include <cstring>

namespace {

uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool ReadWaveImage(const void* data, size_t size, WaveImage& image)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size may claim more than the resource holds; never read past `size`.
    size_t end = static_cast<size_t>(ReadLe32(bytes + 4)) + 8;
    if (end > size)
        end = size;
    WaveImage found;
    size_t pos = 12;
    while (pos + 8 <= end) {
        const uint8_t* chunk = bytes + pos;
        const uint32_t chunkSize = ReadLe32(chunk + 4);
        // The loop condition keeps this subtraction from wrapping, and adding chunkSize to pos
        // instead could overflow.
        if (chunkSize > end - pos - 8)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < sizeof(tagWaveFormat))
                return false;
            std::memcpy(&found.format, chunk + 8, sizeof(tagWaveFormat));
            found.formatChunk = chunk + 8;
            found.formatSize = chunkSize;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            found.samples = chunk + 8;
            found.sampleBytes = chunkSize;
        }
        // Chunks start at even offsets, so a 3-byte chunk advances 8 + 3 + 1 = 12.
        pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1u);
    }
    if (found.formatChunk == nullptr || found.samples == nullptr)
        return false;
    if (found.format.channels == 0 || found.format.blockAlign == 0 || found.format.samplesPerSecond == 0)
        return false;
    // Written only on success; a failed read leaves the caller's image as it was.
    image = found;
    return true;
}
