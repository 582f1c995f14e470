// Reading a RIFF WAVE image (a WAVE resource): the format block and the sample data.
// Portable; the game frame and the audio layer play what this accepts.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The PCM part of the format chunk, as WAVEFORMATEX starts.
struct tagWaveFormat
{
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};
#pragma pack(pop)
static_assert(sizeof(tagWaveFormat) == 16, "the format chunk starts with 16 bytes");

struct WaveImage
{
    tagWaveFormat format{};
    const uint8_t* formatChunk = nullptr;  // the whole format chunk, for WAVEFORMATEX
    uint32_t formatSize = 0;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
};

// False when the bytes are not a WAVE image with a format chunk and a data chunk inside the
// given size; chunks are walked with their even padding.
bool ReadWaveImage(const void* data, size_t size, WaveImage& image);
