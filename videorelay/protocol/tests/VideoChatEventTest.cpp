/*
 * Checks the event builders and the audio level against results worked out separately. Each
 * expected record starts from ReferenceEvent, gets its values by Put32 at literal byte offsets,
 * and is compared with the built one through FirstDifference, so a stray byte counts as much as a
 * wrong field. The audio tests plant single loud samples in silence to find out which positions
 * are read. The video tests use pixels that encode their own coordinates, so the output shows
 * which source pixel was taken.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AudioPeak.h"
#include "RecordBytes.h"
#include "VideoChatEvent.h"

namespace {

// The references use numeric offsets instead of the struct's fields, so a field that moves makes
// the comparison fail instead of moving along with the test.
TEST(VideoChatEvents, MatchZeroFilledReferences)
{
    struct Case
    {
        const char* name;
        tagVideoChatEvent event;
        Bytes expected;
    };
    std::vector<Case> cases;
    {
        Bytes ref = ReferenceEvent(3);
        Put32(ref, 0x04, 1001);
        Put32(ref, 0x30, 1);
        cases.push_back({"enter result", MakeEnterRoomEvent(1001), ref});
    }
    {
        // 0xFFFFFFFF is -1 in 32 bits, the value CChatRoomClient holds as its own user id until a
        // login succeeds.
        Bytes ref = ReferenceEvent(3);
        Put32(ref, 0x04, 0xFFFFFFFFu);
        Put32(ref, 0x30, 1);
        cases.push_back({"enter result before login", MakeEnterRoomEvent(0xFFFFFFFFu), ref});
    }
    {
        Bytes ref = ReferenceEvent(5);
        Put32(ref, 0x04, 2002);
        Put32(ref, 0x30, 1);
        cases.push_back({"user entered", MakeUserInRoomEvent(2002, 1), ref});
    }
    {
        // Leaving differs from entering only in the flag at 0x30, which stays zero and is
        // therefore not written here.
        Bytes ref = ReferenceEvent(5);
        Put32(ref, 0x04, 2002);
        cases.push_back({"user left", MakeUserInRoomEvent(2002, 0), ref});
    }
    {
        // The state goes into the value field at 0x10, and the flag at 0x30 must stay zero, unlike
        // in the audio level event below.
        Bytes ref = ReferenceEvent(10);
        Put32(ref, 0x04, 2003);
        Put32(ref, 0x10, 2);
        cases.push_back({"camera state", MakeCameraStateEvent(2003, 2), ref});
    }
    {
        Bytes ref = ReferenceEvent(2);
        Put32(ref, 0x04, 2004);
        Put32(ref, 0x10, 5301);
        Put32(ref, 0x30, 1);
        cases.push_back({"audio level", MakeAudioLevelEvent(2004, 5301), ref});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(FirstDifference(BytesOf(c.event), c.expected), "") << c.name;
    }
}

TEST(VideoChatEvents, OnlineUsersCarryTheCountAndAtMostTwentyOneIds)
{
    // The counts lie on both sides of the limit. The id area starts at 0x10 and holds 21 ids of 4
    // bytes, which ends at byte 100, the end of the record.
    for (std::uint32_t count : {1u, 20u, 21u, 22u, 30u}) {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < count; ++i)
            ids.push_back(5000 + i);
        Bytes ref = ReferenceEvent(7);
        // The count is not cut down with the ids: for 30 users the field says 30 while only 5000
        // to 5020 are stored.
        Put32(ref, 0x08, count);
        for (std::uint32_t i = 0; i < count && i < 21; ++i)
            Put32(ref, 0x10 + 4 * i, 5000 + i);
        EXPECT_EQ(FirstDifference(BytesOf(MakeOnlineUsersEvent(count, ids.data())), ref), "") << count << " users";
    }
}

// ---- audio level -------------------------------------------------------------------------------

std::vector<std::int16_t> Silence(std::size_t values) { return std::vector<std::int16_t>(values, 0); }

// Runs AudioPeakLevel on 16-bit samples. A lengthBytes of 0 stands for the whole vector, so an
// empty block cannot be requested through it.
std::uint32_t LevelOf(const std::vector<std::int16_t>& samples, std::uint16_t channels, std::uint32_t lengthBytes = 0)
{
    // The start value is far above any 16-bit peak, so a call that leaves the output untouched
    // cannot pass for a real level.
    std::uint32_t level = 0xDEADBEEF;
    const std::uint32_t length = lengthBytes ? lengthBytes : static_cast<std::uint32_t>(samples.size() * 2);
    // EXPECT, not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(AudioPeakLevel(reinterpret_cast<const std::uint8_t*>(samples.data()), length, channels, 16, level));
    return level;
}

// Both limits are exclusive: 300 and 17000 come back unchanged, while 301 becomes 5301 and 16999
// becomes 21999. The sign is dropped before the limits apply, so -301 also gives 5301. -32768 has
// no positive 16-bit counterpart and must come out as 32767.
TEST(AudioPeak, QuietLevelsBetween300And17000AreRaisedBy5000)
{
    struct Case
    {
        std::int16_t loudest;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 0},         {300, 300},  {301, 5301},    {-301, 5301},    {16999, 21999},
        {17000, 17000}, {-300, 300}, {32767, 32767}, {-32768, 32767},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> samples = Silence(4000);
        samples[50 * 7 + 10 * 3] = c.loudest;                        // round 7, probe 3, one channel
        // Index 100 comes before index 380, so a scan that stopped at the first nonzero probe
        // would report half the value.
        samples[50 * 2] = static_cast<std::int16_t>(c.loudest / 2);  // a quieter probe first
        EXPECT_EQ(LevelOf(samples, 1), c.expected) << "loudest " << c.loudest;
    }
}

// The probes form 40 rounds of 5, at index (50 * round + 10 * probe) * channels. With one channel
// the last one is 50 * 39 + 40 = 1990, so 2000 is already outside. With two channels only even
// indexes are read, and round 1 starts at 100. The planted 20000 lies above the range that gets
// raised, so it is expected back unchanged.
TEST(AudioPeak, ProbesOnlyTheTwoHundredPlannedPositions)
{
    struct Case
    {
        const char* name;
        std::uint16_t channels;
        std::size_t index;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"probed, one channel", 1, 50 * 39 + 10 * 4, 20000},
        {"between probes", 1, 5, 0},
        {"after the last round", 1, 50 * 40, 0},
        {"probed, two channels", 2, 2 * 10, 20000},
        {"odd channel of two", 2, 2 * 10 + 1, 0},
        {"first probe of two channels' round 1", 2, 100, 20000},
    };
    for (const Case& c : cases) {
        // 8000 values reach past the last probe even with two channels (index 3980), so a level of
        // 0 comes from the position and not from the end of the block.
        std::vector<std::int16_t> samples = Silence(8000);
        samples[c.index] = 20000;
        EXPECT_EQ(LevelOf(samples, c.channels), c.expected) << c.name;
    }
}

// The vector holds 4000 values in all three calls, so only the length argument can end the scan.
// 41 bytes hold 20 whole values, the same as 40.
TEST(AudioPeak, StopsAtTheEndOfTheBlock)
{
    std::vector<std::int16_t> samples = Silence(4000);
    samples[20] = 20000;  // round 0, probe 2
    EXPECT_EQ(LevelOf(samples, 1, 40), 0u) << "probe 20 lies beyond 20 values";
    EXPECT_EQ(LevelOf(samples, 1, 42), 20000u) << "probe 20 is the 21st value";
    EXPECT_EQ(LevelOf(samples, 1, 41), 0u) << "an odd byte is no value";
}

TEST(AudioPeak, OnlySixteenBitSamplesArePresent)
{
    std::vector<std::int16_t> samples = Silence(400);
    samples[0] = 9000;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples.data());
    struct Case
    {
        const std::uint8_t* data;
        std::uint16_t bits;
        bool reported;
    };
    // The accepted depths are those with bits / 8 equal to 2: 15 gives 1, 16 and 23 give 2, 24
    // gives 3. Null data is refused even at a valid depth.
    const Case cases[] = {{bytes, 8, false}, {bytes, 15, false}, {bytes, 16, true},
                          {bytes, 23, true}, {bytes, 24, false}, {nullptr, 16, false}};
    for (const Case& c : cases) {
        std::uint32_t level = 0;
        EXPECT_EQ(AudioPeakLevel(c.data, 800, 1, c.bits, level), c.reported) << c.bits << " bits";
    }
}

// ---- video frames -------------------------------------------------------------------------------

// Every pixel says where it comes from.
Bytes Pattern(int width, int height)
{
    Bytes pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            // The third byte holds the high bits of both coordinates, x in the low half and y in
            // the high half, which keeps pixels distinct up to 4095. Pixel (639, 479) is stored as
            // 0x7F, 0xDF, 0x12.
            p[2] = static_cast<std::uint8_t>(((x >> 8) & 0x0F) | ((y >> 8) << 4));
        }
    }
    return pixels;
}

tagFrameHeader HeaderOf(int width, int height, std::uint16_t bits = 24)
{
    tagFrameHeader header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    // Always counted at 3 bytes per pixel, whatever `bits` says, so the 16-bit and 32-bit cases
    // differ only in their bit count. The product is taken in 64 bits because the huge-height case
    // would overflow an int.
    header.biSizeImage = static_cast<std::uint32_t>(static_cast<std::int64_t>(width) * height * 3);
    // A nonzero value in a field the builder has no need to change, so a header that is not copied
    // whole is noticed.
    header.biXPelsPerMeter = 2835;
    return header;
}

// The sampling the host expects: steps accumulated once per row and column from 0.0.
Bytes ExpectedScaled(const Bytes& source, int width, int height)
{
    Bytes out;
    // For a width of 640 the step is about 3.636, so columns 0, 1 and 2 read source columns 0, 3
    // and 7.
    const double xStep = width * (1.0 / 176);
    const double yStep = height * (1.0 / 144);
    double y = 0.0;
    // The sums must be built by repeated addition as well. With 480 rows the step is about 3.333
    // and row 3 lands next to 10, where rounding alone decides between source rows 9 and 10.
    for (int r = 0; r < 144; ++r, y += yStep) {
        double x = 0.0;
        for (int c = 0; c < 176; ++c, x += xStep) {
            // Both coordinates are truncated, not rounded, and rows follow each other without
            // padding.
            const std::size_t at = (static_cast<std::size_t>(static_cast<int>(x)) +
                                    static_cast<std::size_t>(width) * static_cast<int>(y)) *
                                   3;
            out.insert(out.end(), source.begin() + at, source.begin() + at + 3);
        }
    }
    return out;
}

TEST(VideoFrameEvents, SmallFramesPassAndLargeOnesAreScaled)
{
    struct Case
    {
        int width;
        int height;
        bool scaled;
    };
    // 320 x 240 is still passed on and 352 x 288 is already scaled, so the switch lies between
    // them.
    const Case cases[] = {{176, 144, false}, {320, 240, false}, {352, 288, true}, {640, 480, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Bytes pixels = Pattern(c.width, c.height);
        const tagFrameHeader header = HeaderOf(c.width, c.height);
        std::vector<std::uint8_t> record;
        ASSERT_TRUE(
            MakeVideoFrameEvent(3003, pixels.data(), static_cast<std::uint32_t>(pixels.size()), header, record));

        const Bytes expectedPixels = c.scaled ? ExpectedScaled(pixels, c.width, c.height) : pixels;
        Bytes ref = ReferenceEvent(1);
        Put32(ref, 0x04, 3003);
        tagFrameHeader sent = header;
        // Only width and height change in the header. biSizeImage keeps the size of the source,
        // 921600 for 640 x 480, while the length at 0x60 holds the 76032 bytes that really follow.
        if (c.scaled) {
            sent.biWidth = 176;
            sent.biHeight = 144;
        }
        std::memcpy(ref.data() + 0x38, &sent, sizeof sent);
        Put32(ref, 0x60, static_cast<std::uint32_t>(expectedPixels.size()));
        ref.insert(ref.end(), expectedPixels.begin(), expectedPixels.end());
        // The pixels start right behind the 100-byte event: 76132 bytes in total for a scaled
        // frame, 230500 for a passed 320 x 240 one.
        EXPECT_EQ(record.size(), 100 + (c.scaled ? 76032u : pixels.size()));
        EXPECT_EQ(FirstDifference(Bytes(record.begin(), record.end()), ref), "");
    }
}

// Does not use ExpectedScaled, so an error shared by that helper and the builder would still show.
// At exactly twice the target size, output (11, 13) must come from source (22, 26).
TEST(VideoFrameEvents, ScaledCifTakesEverySecondColumnAndRow)
{
    const Bytes pixels = Pattern(352, 288);
    std::vector<std::uint8_t> record;
    ASSERT_TRUE(MakeVideoFrameEvent(1, pixels.data(), 304128, HeaderOf(352, 288), record));
    for (int r = 0; r < 144; r += 13) {
        for (int c = 0; c < 176; c += 11) {
            const std::uint8_t* p = &record[100 + (r * 176 + c) * 3];
            // Undoes the packing in Pattern: source column 330 is stored as 0x4A plus a high part
            // of 1.
            const int x = p[0] | ((p[2] & 0x0F) << 8);
            const int y = p[1] | ((p[2] >> 4) << 8);
            EXPECT_EQ(x, 2 * c) << "output (" << c << ", " << r << ") column";
            EXPECT_EQ(y, 2 * r) << "output (" << c << ", " << r << ") row";
        }
    }
}

TEST(VideoFrameEvents, FramesTheirHeaderDoesNotDescribeAreDropped)
{
    const Bytes pixels = Pattern(640, 480);
    const std::uint32_t full = static_cast<std::uint32_t>(pixels.size());
    struct Case
    {
        const char* name;
        const std::uint8_t* data;
        std::uint32_t length;
        tagFrameHeader header;
    };
    // Each entry breaks one condition and leaves the rest plausible. 4000 x 4000 would need
    // 48000000 bytes against the 300000 given. The huge height is the smallest int, which cannot
    // be negated in 32 bits.
    const Case cases[] = {
        {"32-bit header", pixels.data(), full, HeaderOf(640, 480, 32)},
        {"16-bit header", pixels.data(), full, HeaderOf(320, 240, 16)},
        {"zero width", pixels.data(), full, HeaderOf(0, 480)},
        {"negative width", pixels.data(), full, HeaderOf(-640, 480)},
        {"zero height", pixels.data(), full, HeaderOf(640, 0)},
        {"one byte short, scaled", pixels.data(), full - 1, HeaderOf(640, 480)},
        {"one byte short, passed", pixels.data(), 320 * 240 * 3 - 1, HeaderOf(320, 240)},
        {"larger picture than length", pixels.data(), 300000, HeaderOf(4000, 4000)},
        {"huge height", pixels.data(), full, HeaderOf(640, -2147483647 - 1)},
        {"no pixels", nullptr, full, HeaderOf(640, 480)},
    };
    for (const Case& c : cases) {
        // Starts with five bytes, so the empty record afterwards proves that a refusal clears what
        // the caller passed in.
        std::vector<std::uint8_t> record(5, 1);
        EXPECT_FALSE(MakeVideoFrameEvent(1, c.data, c.length, c.header, record)) << c.name;
        EXPECT_TRUE(record.empty()) << c.name;
    }
}

// A negative biHeight marks a top-down bitmap. The sign must survive scaling, -480 becoming -144,
// while the rows are sampled in memory order just as for a positive height.
TEST(VideoFrameEvents, TopDownFramesStayTopDown)
{
    const Bytes pixels = Pattern(640, 480);
    std::vector<std::uint8_t> record;
    ASSERT_TRUE(
        MakeVideoFrameEvent(1, pixels.data(), static_cast<std::uint32_t>(pixels.size()), HeaderOf(640, -480), record));
    tagFrameHeader sent;
    // Copied out because the header sits at a byte offset inside a plain byte vector.
    std::memcpy(&sent, record.data() + 0x38, sizeof sent);
    EXPECT_EQ(sent.biWidth, 176);
    EXPECT_EQ(sent.biHeight, -144);
    EXPECT_EQ(FirstDifference(Bytes(record.begin() + 100, record.end()), ExpectedScaled(pixels, 640, 480)), "");
}

}  // namespace
