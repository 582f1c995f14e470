// The TGA reader against pictures built byte by byte: both encodings and all four origins give
// the same pixels, and every cut, oversized or inconsistent file is refused without reading past
// its end (the host build runs this under AddressSanitizer).
#include "TgaReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A 3 x 2 picture, top row first, as 0xAARRGGBB.
const std::vector<uint32_t> kPicture = {0x80FF0000, 0xFF00FF00, 0x400000FF, 0x00FFFFFF, 0xC0123456, 0x80FF0000};
// The product must match the 6 entries of kPicture, which FileOrder indexes with these sides.
constexpr int kWidth = 3;
constexpr int kHeight = 2;

void PutWord(Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutPixel(Bytes& b, uint32_t argb)
{
    b.push_back(static_cast<uint8_t>(argb));
    b.push_back(static_cast<uint8_t>(argb >> 8));
    b.push_back(static_cast<uint8_t>(argb >> 16));
    b.push_back(static_cast<uint8_t>(argb >> 24));
}

// What is not set stays zero, so the file has no image id and no colour map and the pixels start
// at byte 18. Tests that need either one patch the bytes afterwards.
Bytes Header(uint8_t type, int width, int height, uint8_t descriptor, uint8_t bits = 32)
{
    Bytes b(18, 0);
    b[2] = type;
    PutWord(b, 12, static_cast<uint16_t>(width));
    PutWord(b, 14, static_cast<uint16_t>(height));
    b[16] = bits;
    b[17] = descriptor;
    return b;
}

// Pixels in file order for the origin bits of the descriptor.
std::vector<uint32_t> FileOrder(bool top, bool right)
{
    std::vector<uint32_t> order;
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < kWidth; ++c) {
            // Mirrors the reader's own mapping: with both bits clear, the first pixel in the file
            // is the left one of the bottom row, kPicture[3].
            const int row = top ? r : kHeight - 1 - r;
            const int column = right ? kWidth - 1 - c : c;
            order.push_back(kPicture[row * kWidth + column]);
        }
    return order;
}

Bytes Uncompressed(bool top, bool right)
{
    Bytes b = Header(2, kWidth, kHeight, static_cast<uint8_t>(8 | (top ? 0x20 : 0) | (right ? 0x10 : 0)));
    for (uint32_t p : FileOrder(top, right))
        PutPixel(b, p);
    return b;
}

// Run-length: one raw packet of two, then, where neighbours repeat, run packets.
Bytes RunLength(bool top, bool right)
{
    Bytes b = Header(10, kWidth, kHeight, static_cast<uint8_t>(8 | (top ? 0x20 : 0) | (right ? 0x10 : 0)));
    const std::vector<uint32_t> order = FileOrder(top, right);
    size_t i = 0;
    while (i < order.size()) {
        size_t run = 1;
        // 128 is the longest run that seven bits can hold, as they store the length less one.
        while (i + run < order.size() && order[i + run] == order[i] && run < 128)
            ++run;
        // Two equal neighbours give the packet byte 0x81 and one pixel; a lone pixel gets a raw
        // packet of one, with the byte 0. The first and last pixels of kPicture are equal and meet
        // only in the bottom-left and top-right orders, so just those two orders produce a run
        // packet.
        if (run > 1) {
            b.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            PutPixel(b, order[i]);
        } else {
            b.push_back(0);
            PutPixel(b, order[i]);
        }
        i += run;
    }
    return b;
}

struct OriginCase
{
    const char* name;
    bool rle;
    bool top;
    bool right;
};

class TgaOrigins : public ::testing::TestWithParam<OriginCase>
{};

TEST_P(TgaOrigins, GivesThePictureTopRowFirst)
{
    const OriginCase& c = GetParam();
    const Bytes file = c.rle ? RunLength(c.top, c.right) : Uncompressed(c.top, c.right);
    TgaImage image;
    ASSERT_TRUE(ReadTga(file.data(), file.size(), image)) << c.name;
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    // Fatal, since the loop indexes both vectors up to this size.
    ASSERT_EQ(image.pixels.size(), kPicture.size());
    for (size_t i = 0; i < kPicture.size(); ++i)
        EXPECT_EQ(image.pixels[i], kPicture[i])
            << c.name << " pixel " << i << ": got " << std::hex << image.pixels[i] << ", expected " << kPicture[i];
}

INSTANTIATE_TEST_SUITE_P(All, TgaOrigins,
                         ::testing::Values(OriginCase{"raw bottom-left", false, false, false},
                                           OriginCase{"raw top-left", false, true, false},
                                           OriginCase{"raw bottom-right", false, false, true},
                                           OriginCase{"rle bottom-left", true, false, false},
                                           OriginCase{"rle top-left", true, true, false},
                                           OriginCase{"rle top-right", true, true, true}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in the name
                             // of a parameterised test, so "raw top-left" becomes raw_top_left.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == '-')
                                     ch = '_';
                             return n;
                         });

TEST(TgaReader, SkipsTheImageIdAndAColourMap)
{
    Bytes file = Uncompressed(true, false);
    // Five id bytes and a colour map of two 24-bit entries before the pixels.
    file[0] = 5;
    file[1] = 1;
    PutWord(file, 5, 2);
    file[7] = 24;
    // 5 id bytes and 2 entries of 3 bytes make 11 bytes to skip. They are filled with 0xEE, so a
    // reader that skips too few takes filler for pixels and the comparison fails.
    file.insert(file.begin() + 18, 5 + 6, 0xEE);
    TgaImage image;
    ASSERT_TRUE(ReadTga(file.data(), file.size(), image));
    EXPECT_EQ(image.pixels, kPicture);
}

// Each broken file, and the reader must refuse it and leave the output untouched.
struct HostileCase
{
    const char* name;
    Bytes file;
};

// Most files are a good one with a single thing spoiled, so that a refusal points to the check
// meant. The uncompressed original is 18 + 6 x 4 = 42 bytes long.
std::vector<HostileCase> HostileFiles()
{
    std::vector<HostileCase> cases;
    const Bytes raw = Uncompressed(false, false);
    const Bytes rle = RunLength(false, false);
    cases.push_back({"empty", {}});
    cases.push_back({"header cut", Bytes(raw.begin(), raw.begin() + 17)});
    cases.push_back({"raw pixels cut by one byte", Bytes(raw.begin(), raw.end() - 1)});
    cases.push_back({"rle pixels cut by one byte", Bytes(rle.begin(), rle.end() - 1)});
    // 19 bytes are the header and one packet byte, whose pixel is then missing.
    cases.push_back({"rle ends after a packet byte", Bytes(rle.begin(), rle.begin() + 19)});
    {
        Bytes b = Header(10, kWidth, kHeight, 8);
        b.push_back(0xFF);  // a run of 128 in a picture of 6
        PutPixel(b, 0xFF000000);
        cases.push_back({"rle run past the picture", b});
    }
    {
        Bytes b = Header(10, kWidth, kHeight, 8);
        b.push_back(0x7F);  // a raw packet of 128 pixels that the file does not hold
        PutPixel(b, 0xFF000000);
        cases.push_back({"rle raw packet past the file", b});
    }
    {
        Bytes b = raw;
        PutWord(b, 12, 60000);
        PutWord(b, 14, 60000);
        cases.push_back({"oversized sides", b});
    }
    {
        Bytes b = raw;
        // 4097, the first value beyond the limit, catches a comparison that is off by one.
        PutWord(b, 12, kTgaMaxSide + 1);
        cases.push_back({"one past the side limit", b});
    }
    {
        Bytes b = raw;
        PutWord(b, 12, 0);
        cases.push_back({"zero width", b});
    }
    {
        Bytes b = raw;
        // The pixels would start at 18 + 200 = 218 in a file of 42 bytes.
        b[0] = 200;  // an image id longer than the file
        cases.push_back({"id past the end", b});
    }
    {
        Bytes b = raw;
        b[1] = 1;
        // 65535 entries of 4 bytes would put the pixels more than 262,000 bytes into the file.
        PutWord(b, 5, 65535);
        b[7] = 32;
        cases.push_back({"colour map past the end", b});
    }
    {
        Bytes b = raw;
        b[16] = 24;
        cases.push_back({"24 bits per pixel", b});
    }
    {
        Bytes b = raw;
        // The low four bits of the descriptor count the alpha bits. With 0 the file is refused,
        // although each pixel still has 32 bits.
        b[17] = 0;
        cases.push_back({"no alpha bits", b});
    }
    {
        Bytes b = raw;
        b[2] = 1;
        cases.push_back({"colour-mapped type", b});
    }
    {
        Bytes b = raw;
        b[2] = 3;
        cases.push_back({"grey type", b});
    }
    return cases;
}

TEST(TgaReader, RefusesBrokenFilesAndKeepsTheOutput)
{
    for (const HostileCase& c : HostileFiles()) {
        // Filled with values that no file here would give, so that a change made before the
        // refusal shows.
        TgaImage image;
        image.width = 7;
        image.pixels = {0x12345678};
        EXPECT_FALSE(ReadTga(c.file.data(), c.file.size(), image)) << c.name << ": got accepted, expected refused";
        EXPECT_EQ(image.width, 7) << c.name;
        EXPECT_EQ(image.pixels.size(), 1u) << c.name;
    }
}

TEST(TgaReader, EveryCutOfAValidFileIsRefused)
{
    // Neither file has a byte to spare after its pixels, so even the cut by one byte must be
    // refused. The full length is left out of the loop, as it is valid.
    for (const Bytes& file : {Uncompressed(true, false), RunLength(false, true)})
        for (size_t length = 0; length < file.size(); ++length) {
            TgaImage image;
            EXPECT_FALSE(ReadTga(file.data(), length, image)) << "cut at " << length << " of " << file.size();
        }
}

// Random bytes written over valid files: whatever the reader accepts must hold exactly the
// pixels its header claims (under AddressSanitizer any read past the end fails the run).
TEST(TgaReader, MutatedFilesAreReadWithinTheirBytesOrRefused)
{
    uint32_t seed = 12345;
    // A small linear congruential generator with a fixed start, so a failing round comes back in
    // each run. The upper 16 bits are used because the low bits of such a generator repeat after a
    // short cycle.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        // Four kinds take turns: uncompressed bottom-left, run-length top-left, uncompressed
        // bottom-right and run-length bottom-left.
        Bytes file = (round % 2) ? RunLength(round % 4 == 1, false) : Uncompressed(false, round % 4 == 2);
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int i = 0; i < changes; ++i)
            file[next() % file.size()] = static_cast<uint8_t>(next());
        // About one file in three is also cut to a random length, from nothing up to its full
        // size.
        if (next() % 3 == 0)
            file.resize(next() % (file.size() + 1));
        TgaImage image;
        if (!ReadTga(file.data(), file.size(), image))
            continue;
        ++accepted;
        // The changed bytes may have altered the sides, so the count is compared with what the
        // image reports and not with the 6 pixels of kPicture.
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height) << "round " << round;
        // Holds for the uncompressed type only: a run packet makes up to 128 pixels out of 5
        // bytes. An accepted file has at least the 18 header bytes, so index 2 exists.
        if (file[2] == 2)  // uncompressed: every pixel is four bytes of the file
            ASSERT_LE(image.pixels.size() * 4, file.size()) << "round " << round << ": more pixels than the file holds";
    }
    EXPECT_GT(accepted, 0) << "no mutation kept a readable file; the test checks nothing";
}

TEST(TgaReader, ReadsAFileAndRefusesAMissingOne)
{
    const std::string path = ::testing::TempDir() + "tga_reader_test.tga";
    const Bytes file = RunLength(true, false);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    // Closing writes out the buffered bytes, so it has to happen before the reader opens the same
    // path.
    std::fclose(f);
    TgaImage image;
    ASSERT_TRUE(ReadTgaFile(path, image));
    EXPECT_EQ(image.pixels, kPicture);
    // With the file gone, the same path serves as the missing file.
    std::remove(path.c_str());
    EXPECT_FALSE(ReadTgaFile(path, image));
}

}  // namespace
