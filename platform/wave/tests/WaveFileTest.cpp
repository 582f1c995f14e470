/*
 * Builds RIFF wave images in memory, piece by piece, and runs ReadWaveImage over them, so no sound
 * file is needed. PutLe32 and PutChunk write the pieces, PcmFormat supplies a valid format body,
 * and Wave wraps a list of chunks in the outer header. One test reads a good image with a foreign
 * chunk in front; the other expects false for a table of malformed ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WaveFile.h"

namespace {

// Shifts put the low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02
// 01.
void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// id must point to at least four characters; four are copied, without a terminator.
void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body)
{
    out.insert(out.end(), id, id + 4);
    PutLe32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // RIFF pads odd bodies to an even length but leaves the pad out of the size: a 3-byte body
    // states 3 and takes 12 bytes with its header.
    if (body.size() & 1)
        out.push_back(0);
}

std::vector<uint8_t> PcmFormat()
{
    tagWaveFormat format{1, 1, 22050, 44100, 2, 16};
    std::vector<uint8_t> body(sizeof(format));
    std::memcpy(body.data(), &format, sizeof(format));
    return body;
}

std::vector<uint8_t> Wave(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& chunks)
{
    std::vector<uint8_t> inner{'W', 'A', 'V', 'E'};
    for (const auto& chunk : chunks)
        PutChunk(inner, chunk.first, chunk.second);
    std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
    // Counts the WAVE tag and the chunks, not the eight bytes of RIFF and this size.
    PutLe32(file, static_cast<uint32_t>(inner.size()));
    file.insert(file.end(), inner.begin(), inner.end());
    return file;
}

TEST(WaveFile, FindsFormatAndDataPastOtherChunks)
{
    const std::vector<uint8_t> samples{1, 2, 3, 4, 5, 6};
    const auto file = Wave({{"LIST", {9, 9, 9}}, {"fmt ", PcmFormat()}, {"data", samples}});
    WaveImage image;
    ASSERT_TRUE(ReadWaveImage(file.data(), file.size(), image));
    EXPECT_EQ(image.format.samplesPerSecond, 22050u);
    EXPECT_EQ(image.format.bitsPerSample, 16);
    ASSERT_EQ(image.sampleBytes, samples.size());
    EXPECT_EQ(std::memcmp(image.samples, samples.data(), samples.size()), 0);
}

TEST(WaveFile, RefusesWhatIsNotAPlayableWave)
{
    const std::vector<uint8_t> samples{1, 2};
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases{
        {"empty", {}},
        {"a bitmap", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no data chunk", Wave({{"fmt ", PcmFormat()}})},
        {"no format chunk", Wave({{"data", samples}})},
        {"short format", Wave({{"fmt ", {1, 0, 1, 0}}, {"data", samples}})},
        {"zero channels", Wave({{"fmt ", std::vector<uint8_t>(16, 0)}, {"data", samples}})},
    };
    // A data chunk that claims more bytes than the resource holds.
    auto truncated = Wave({{"fmt ", PcmFormat()}, {"data", std::vector<uint8_t>(100, 7)}});
    // Drops 50 of the 100 sample bytes, while the data chunk's size field still says 100.
    truncated.resize(truncated.size() - 50);
    cases.push_back({"data past the end", truncated});
    for (const Case& c : cases) {
        WaveImage image;
        EXPECT_FALSE(ReadWaveImage(c.bytes.data(), c.bytes.size(), image)) << c.what;
    }
}

}  // namespace
