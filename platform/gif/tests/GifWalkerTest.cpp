// The GIF walker against generated files: frames with their delays, disposal, positions, colour
// tables, interlace and transparency; then damaged and hostile files (every truncation, lying
// lengths, zero-size and oversized frames, giant screens, thousands of frames), each handed over
// in a buffer of exactly its size so the sanitizers see any read past it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "GifBuilder.h"
#include "GifWalker.h"

namespace {

// Gives failure messages a readable name for the enum class value. There is no default case, so a
// compiler that warns about unhandled enumerators can point out a new one.
const char* EndName(GifWalkEnd end)
{
    switch (end) {
    case GifWalkEnd::Trailer:
        return "Trailer";
    case GifWalkEnd::UnknownBlock:
        return "UnknownBlock";
    case GifWalkEnd::Truncated:
        return "Truncated";
    case GifWalkEnd::NotGif:
        return "NotGif";
    case GifWalkEnd::NoColourTable:
        return "NoColourTable";
    case GifWalkEnd::TooManyBlocks:
        return "TooManyBlocks";
    case GifWalkEnd::TooLarge:
        return "TooLarge";
    }
    return "?";
}

// The walk of a copy of exactly `size` bytes on the heap.
tagGifWalk Walk(const std::vector<uint8_t>& data, size_t size, const tagGifLimits& limits = tagGifLimits())
{
    // The size may be less than the vector holds, which is how the truncation test cuts a file,
    // but it must not be more. A size of 0 still allocates one byte, and the walker is then given
    // a null pointer instead.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data.data(), size);
    tagGifWalk walk = WalkGif(size ? copy.get() : nullptr, size, limits);
    // Each walk in these tests also checks the promise that a listed frame lies whole inside the
    // data, and runs SingleFrameGif on it. The failures are not fatal, so the walk still goes back
    // to the test.
    for (const tagGifFrame& frame : walk.frames) {
        EXPECT_LE(frame.offset + frame.length, size) << "a frame reaches past the data";
        if (!SingleFrameGif(copy.get(), size, walk, frame).empty())
            continue;
        ADD_FAILURE() << "a frame of the walk could not be cut out";
    }
    return walk;
}

tagGifWalk Walk(const std::vector<uint8_t>& data) { return Walk(data, data.size()); }

// The message after << is evaluated only when the comparison fails, so a call passed as the walk
// runs once in a passing test and a second time only for the message.
#define EXPECT_END(walk, expected)                                                                                     \
    EXPECT_EQ((walk).end, expected) << "got " << EndName((walk).end) << ", expected " << EndName(expected)

TEST(GifWalker, ReadsEachFramesDelayDisposalPlaceTablesInterlaceAndTransparency)
{
    // Each image differs from the others in what it sets: the second has its own table and a
    // transparent index, the third is interlaced, and the fourth has no control extension.
    CGifBuilder gif(40, 30, 4);
    gif.Loop()
        .Control(10, 2)
        .Image(0, 0, 40, 30)
        .Control(3, 1, 5)
        .Image(4, 6, 10, 8, 16)
        .Control(50, 3)
        .Image(20, 10, 20, 20, 0, true)
        .Image(1, 2, 3, 4)
        .Trailer();
    const tagGifWalk walk = Walk(gif.Data());
    EXPECT_END(walk, GifWalkEnd::Trailer);
    EXPECT_TRUE(walk.Readable());
    EXPECT_EQ(walk.screenWidth, 40);
    EXPECT_EQ(walk.screenHeight, 30);
    // Four entries of three bytes make 12, and the first block follows the 13 bytes of header and
    // screen descriptor: 13 + 12 = 25.
    EXPECT_EQ(walk.globalColourTableSize, 12u);
    EXPECT_EQ(walk.firstBlock, 25u);
    // The fourth row expects no delay and disposal 0: the control extension before the third image
    // holds for that image alone, so its delay of 50 must not carry over.
    struct Expected
    {
        uint32_t delay;
        int disposal;
        bool transparent;
        int transparentIndex;
        tagGifRect rect;
        bool local;
        bool interlaced;
    } expected[] = {
        {10, 2, false, 0, {0, 0, 40, 30}, false, false},
        {3, 1, true, 5, {4, 6, 10, 8}, true, false},
        {50, 3, false, 0, {20, 10, 20, 20}, false, true},
        {tagGifFrame::kNoDelay, 0, false, 0, {1, 2, 3, 4}, false, false},
    };
    // Fatal on purpose: the loop and the checks after it index four frames.
    ASSERT_EQ(walk.frames.size(), 4u) << "got " << walk.frames.size() << " frames, expected 4";
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const tagGifFrame& frame = walk.frames[i];
        EXPECT_EQ(frame.delay, expected[i].delay) << "got " << frame.delay << ", expected " << expected[i].delay;
        EXPECT_EQ(frame.disposal, expected[i].disposal);
        EXPECT_EQ(frame.transparent, expected[i].transparent);
        EXPECT_EQ(frame.transparentIndex, expected[i].transparentIndex);
        EXPECT_EQ(frame.declared.left, expected[i].rect.left);
        EXPECT_EQ(frame.declared.top, expected[i].rect.top);
        EXPECT_EQ(frame.declared.width, expected[i].rect.width);
        EXPECT_EQ(frame.declared.height, expected[i].rect.height);
        EXPECT_EQ(frame.localColourTable, expected[i].local);
        EXPECT_EQ(frame.interlaced, expected[i].interlaced);
        EXPECT_FALSE(frame.plainText);
    }
    // The last frame, without a control extension, is the image block alone.
    EXPECT_EQ(walk.frames[3].offset, walk.frames[2].offset + walk.frames[2].length);
    // The one byte after the last image is the trailer, which belongs to no frame.
    EXPECT_EQ(walk.frames[3].offset + walk.frames[3].length, gif.Size() - 1);
}

TEST(GifWalker, AFrameRunsFromItsControlExtensionThroughItsImageAndIsCutOutWhole)
{
    CGifBuilder gif(16, 16, 2);
    gif.Loop();
    const size_t loopEnd = gif.Size();
    gif.Comment("before any frame").Control(7, 2);
    // A control extension takes 8 bytes: introducer, label, size, packed byte, two delay bytes,
    // transparent index and terminator. Stepping back by 8 from the current end finds its
    // introducer.
    const size_t controlAt = gif.Size() - 8;
    gif.Comment("inside the frame").Image(0, 0, 16, 16);
    const size_t imageEnd = gif.Size();
    gif.Trailer();
    const tagGifWalk walk = Walk(gif.Data());
    ASSERT_EQ(walk.frames.size(), 1u);
    const tagGifFrame& frame = walk.frames[0];
    EXPECT_EQ(frame.offset, controlAt) << "the extensions before the control extension are not the frame's";
    EXPECT_GT(controlAt, loopEnd);
    // The frame is one unbroken stretch: 8 bytes of control extension, 20 of comment (16
    // characters, introducer, label, length and terminator) and 33 of image, 61 in all.
    EXPECT_EQ(frame.length, imageEnd - controlAt) << "control, comment and image, each once";
    EXPECT_EQ(frame.delay, 7u);

    const std::vector<uint8_t>& data = gif.Data();
    const std::vector<uint8_t> single = SingleFrameGif(data.data(), data.size(), walk, frame);
    // 13 bytes of header and screen, 6 for the two-entry global table, the 61 bytes of the frame
    // and the trailer: 81. The loop extension and the first comment are left out.
    ASSERT_EQ(single.size(), 13 + 6 + frame.length + 1);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 19, single.begin())) << "header, screen, table";
    EXPECT_TRUE(std::equal(data.begin() + controlAt, data.begin() + imageEnd, single.begin() + 19));
    EXPECT_EQ(single.back(), 0x3B);
    // The cut-out must be a complete GIF by itself, and its control extension must have come
    // along, or the delay would be lost.
    const tagGifWalk again = Walk(single);
    EXPECT_END(again, GifWalkEnd::Trailer);
    ASSERT_EQ(again.frames.size(), 1u);
    EXPECT_EQ(again.frames[0].delay, 7u);
}

TEST(GifWalker, EndsOfTheWalk)
{
    // The rows fix what counts as a frame: a control extension without an image gives none, while
    // a plain text block gives one. A missing trailer keeps both whole images, and 8 bytes are too
    // few for the 13 of header and screen descriptor.
    struct Case
    {
        const char* what;
        std::vector<uint8_t> data;
        GifWalkEnd end;
        size_t frames;
    } cases[] = {
        {"an unknown block after a frame", CGifBuilder(8, 8).Image(0, 0, 8, 8).Raw({0x99, 1, 2}).Data(),
         GifWalkEnd::UnknownBlock, 1},
        {"an unknown extension label", CGifBuilder(8, 8).Image(0, 0, 8, 8).Raw({0x21, 0x42, 1, 0, 0}).Data(),
         GifWalkEnd::UnknownBlock, 1},
        {"a control extension and then the trailer", CGifBuilder(8, 8).Control(5, 0).Trailer().Data(),
         GifWalkEnd::Trailer, 0},
        {"no trailer", CGifBuilder(8, 8).Image(0, 0, 8, 8).Image(0, 0, 8, 8).Data(), GifWalkEnd::Truncated, 2},
        {"the trailer alone", CGifBuilder(8, 8).Trailer().Data(), GifWalkEnd::Trailer, 0},
        {"a GIF87a", CGifBuilder(8, 8, 4, "GIF87a").Image(0, 0, 8, 8).Trailer().Data(), GifWalkEnd::Trailer, 1},
        {"a plain text frame", CGifBuilder(8, 8).Control(4, 0).PlainText().Trailer().Data(), GifWalkEnd::Trailer, 1},
        {"a bitmap", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40}, GifWalkEnd::NotGif, 0},
        {"a signature without a screen", {'G', 'I', 'F', '8', '9', 'a', 1, 0}, GifWalkEnd::NotGif, 0},
        {"nothing", {}, GifWalkEnd::NotGif, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const tagGifWalk walk = Walk(test.data);
        EXPECT_END(walk, test.end);
        EXPECT_EQ(walk.frames.size(), test.frames) << "got " << walk.frames.size() << ", expected " << test.frames;
        // Frame count and readability coincide only because no row here has a refused end together
        // with frames. A row such as a second image without a colour table would need its own
        // expectation.
        EXPECT_EQ(walk.Readable(), test.frames > 0);
    }
    // The table compares only the end and the number of frames, so the plain text file is walked
    // again for its flag and for the delay taken from the control extension before it.
    const tagGifWalk plain = Walk(CGifBuilder(8, 8).Control(4, 0).PlainText().Trailer().Data());
    ASSERT_EQ(plain.frames.size(), 1u);
    EXPECT_TRUE(plain.frames[0].plainText);
    EXPECT_EQ(plain.frames[0].delay, 4u);
}

// Every length of a good file: the frames found are always the first frames of the whole file.
TEST(GifWalker, EveryTruncationGivesTheFramesBeforeTheCut)
{
    // The first image has 300 data bytes, which make two sub-blocks, so the cuts also fall inside
    // a chain, between its links and before its terminator. The other frames add a local table,
    // comments and a control extension to cut through.
    CGifBuilder gif(30, 20, 8);
    gif.Loop().Comment("c").Control(10, 2).Image(0, 0, 30, 20, 0, false, 300);
    gif.Control(20, 1, 3).Image(5, 5, 10, 10, 4).Control(30, 3).Comment("x").Image(0, 0, 30, 20, 0, true).Trailer();
    const tagGifWalk whole = Walk(gif.Data());
    ASSERT_EQ(whole.frames.size(), 3u);
    // Frames found at the last length. Adding a byte can complete a frame but must not take one
    // away, so this count may only grow.
    size_t previous = 0;
    for (size_t size = 0; size <= gif.Size(); ++size) {
        SCOPED_TRACE("length " + std::to_string(size));
        const tagGifWalk walk = Walk(gif.Data(), size);
        // Fatal, because the loop below uses the same index in the frames of the whole file.
        ASSERT_LE(walk.frames.size(), whole.frames.size());
        EXPECT_GE(walk.frames.size(), previous) << "a longer file gave fewer frames";
        previous = walk.frames.size();
        for (size_t i = 0; i < walk.frames.size(); ++i) {
            EXPECT_EQ(walk.frames[i].offset, whole.frames[i].offset);
            EXPECT_EQ(walk.frames[i].length, whole.frames[i].length);
            EXPECT_EQ(walk.frames[i].delay, whole.frames[i].delay);
        }
        // The trailer is the last byte, so only the full length can end with it. One byte less
        // still gives all three frames, but a different end.
        if (size < gif.Size()) {
            EXPECT_NE(walk.end, GifWalkEnd::Trailer);
        }
    }
    // Shows that the last round, the whole file, reached all three frames; without it a walker
    // that found nothing at any length would pass the loop.
    EXPECT_EQ(previous, 3u);
}

TEST(GifWalker, LyingLengthsStopAtTheEndOfTheData)
{
    // Left without a trailer, so that each tail is read as the block after the image.
    const std::vector<uint8_t> good = CGifBuilder(8, 8).Image(0, 0, 8, 8).Data();
    // Each tail promises more than it holds. The packed byte 0x87, for example, announces 2 << 7 =
    // 256 local entries, or 768 bytes, where three follow. In the row with the 2-byte control
    // extension, the image descriptor behind it also has only 7 of its 9 bytes.
    struct Case
    {
        const char* what;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"a sub-block longer than the rest", {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 2, 200, 1, 2, 3}},
        {"a local colour table of 256 entries in a few bytes", {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0x87, 1, 2, 3}},
        {"an image descriptor cut short", {0x2C, 0, 0, 0, 0, 8}},
        {"no code size byte", {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0}},
        {"a control extension claiming 255 bytes", {0x21, 0xF9, 0xFF, 1, 2, 3}},
        {"a control extension claiming 2 bytes", {0x21, 0xF9, 2, 9, 9, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1}},
        {"an application block claiming 250 bytes", {0x21, 0xFF, 250, 'N', 'E', 'T'}},
        {"a comment without its terminator", {0x21, 0xFE, 3, 'a', 'b', 'c'}},
        {"an extension label at the very end", {0x21}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<uint8_t> data = good;
        data.insert(data.end(), test.tail.begin(), test.tail.end());
        const tagGifWalk walk = Walk(data);
        EXPECT_END(walk, GifWalkEnd::Truncated);
        EXPECT_EQ(walk.frames.size(), 1u) << "the good frame before the damage is kept";
    }
    // A global colour table larger than the file: no block can start.
    std::vector<uint8_t> cut = CGifBuilder(8, 8, 0).Data();
    // Byte 10 is the packed byte of the screen descriptor. 0xF7 has the table bit set and size
    // bits of 7, so the first block would start at 13 + 768 = 781, while the file is 33 bytes long
    // after the padding.
    cut[10] = 0xF7;
    cut.resize(cut.size() + 20, 0);
    const tagGifWalk walk = Walk(cut);
    EXPECT_END(walk, GifWalkEnd::Truncated);
    EXPECT_TRUE(walk.frames.empty());
}

TEST(GifWalker, FramesAreClippedToTheScreenAndOversizedPicturesAreRefused)
{
    // A frame at 15, 8 of 10 x 10 on a 20 x 10 screen keeps 20 - 15 = 5 columns and 10 - 8 = 2
    // rows. When nothing is visible the whole rectangle is zero, position included: the empty
    // frame at 2, 2 expects 0, 0.
    struct Case
    {
        const char* what;
        std::vector<uint8_t> data;
        GifWalkEnd end;
        tagGifRect visible;
    } cases[] = {
        {"a frame larger than the screen",
         CGifBuilder(20, 10).Image(0, 0, 300, 200).Trailer().Data(),
         GifWalkEnd::Trailer,
         {0, 0, 20, 10}},
        {"a frame reaching over the corner",
         CGifBuilder(20, 10).Image(15, 8, 10, 10).Trailer().Data(),
         GifWalkEnd::Trailer,
         {15, 8, 5, 2}},
        {"a frame outside the screen",
         CGifBuilder(20, 10).Image(30, 0, 5, 5).Trailer().Data(),
         GifWalkEnd::Trailer,
         {0, 0, 0, 0}},
        {"a zero-size frame",
         CGifBuilder(20, 10).Image(2, 2, 0, 0, 0, false, 0).Trailer().Data(),
         GifWalkEnd::Trailer,
         {0, 0, 0, 0}},
        {"a zero-size screen", CGifBuilder(0, 0).Image(0, 0, 8, 8).Trailer().Data(), GifWalkEnd::Trailer, {0, 0, 0, 0}},
        {"a giant screen",
         CGifBuilder(65535, 65535).Image(0, 0, 8, 8).Trailer().Data(),
         GifWalkEnd::TooLarge,
         {0, 0, 0, 0}},
        {"a giant frame",
         CGifBuilder(20, 10).Image(0, 0, 65535, 65535).Trailer().Data(),
         GifWalkEnd::TooLarge,
         {0, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const tagGifWalk walk = Walk(test.data);
        EXPECT_END(walk, test.end);
        // The visible rectangle in the rows of refused files is a filler and is not compared.
        if (test.end != GifWalkEnd::Trailer) {
            EXPECT_FALSE(walk.Readable());
            continue;
        }
        // A frame with no visible pixel is still listed, so frame numbers keep to the file.
        ASSERT_EQ(walk.frames.size(), 1u);
        const tagGifRect& visible = walk.frames[0].visible;
        EXPECT_EQ(visible.left, test.visible.left);
        EXPECT_EQ(visible.top, test.visible.top);
        EXPECT_EQ(visible.width, test.visible.width) << "got " << visible.width << ", expected " << test.visible.width;
        EXPECT_EQ(visible.height, test.visible.height);
    }
}

TEST(GifWalker, FilesThatTakeDownThePlatformsDecoderAreRefused)
{
    // An image with no colour table anywhere: Wine's decoder crashes on it.
    const std::vector<uint8_t> noTable = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00,
                                          0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
                                          0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x02, 0x05, 0x00, 0x3b};
    // Thousands of control extensions before the first image: Wine's decoder stalls on it.
    CGifBuilder stalling(8, 8);
    // Breaks the limit of 64 extensions before one image; 3,000 stays under the 4,000 allowed for
    // the whole file.
    for (int i = 0; i < 3000; ++i)
        stalling.Control(10, 0);
    stalling.Image(0, 0, 8, 8).Trailer();
    CGifBuilder manyFrames(8, 8);
    // One extension a frame and 64 pixels each stay within the other limits, so the limit of 1,000
    // frames is the one that stops this walk.
    for (int i = 0; i < 3000; ++i)
        manyFrames.Control(10, 1).Image(0, 0, 8, 8, 0, false, 4);
    manyFrames.Trailer();
    CGifBuilder manyComments(8, 8);
    // Five comments an image are far from 64 and 900 images are under 1,000, so the total decides:
    // 800 images use up 800 x 5 = 4,000 extensions, and the next comment is one too many.
    for (int i = 0; i < 900; ++i)
        manyComments.Comment("a").Comment("b").Comment("c").Comment("d").Comment("e").Image(0, 0, 1, 1, 0, false, 2);
    manyComments.Trailer();
    // The first image brings its own table and passes; the second has neither kind, which shows
    // that the check is made for each frame.
    CGifBuilder laterNoTable(8, 8, 0);
    laterNoTable.Image(0, 0, 8, 8, 4).Image(0, 0, 8, 8).Trailer();
    CGifBuilder heavy(4000, 4000);
    // Each image declares 16,000,000 pixels in a handful of bytes. Four make 64,000,000, under the
    // limit of 67,108,864, and the fifth goes past it; a side of 4,000 is within 4,096.
    for (int i = 0; i < 5; ++i)
        heavy.Image(0, 0, 4000, 4000, 0, false, 4);
    heavy.Trailer();
    struct Case
    {
        const char* what;
        std::vector<uint8_t> data;
        GifWalkEnd end;
        size_t framesBefore;
    } cases[] = {
        {"no colour table", noTable, GifWalkEnd::NoColourTable, 0},
        {"a second frame with no colour table", laterNoTable.Data(), GifWalkEnd::NoColourTable, 1},
        {"3,000 control extensions before the first image", stalling.Data(), GifWalkEnd::TooManyBlocks, 0},
        {"3,000 frames", manyFrames.Data(), GifWalkEnd::TooManyBlocks, 1000},
        {"more extensions than a file may hold", manyComments.Data(), GifWalkEnd::TooManyBlocks, 800},
        {"more pixels than all frames may hold", heavy.Data(), GifWalkEnd::TooLarge, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const tagGifWalk walk = Walk(test.data);
        EXPECT_END(walk, test.end);
        EXPECT_EQ(walk.frames.size(), test.framesBefore) << "the walk stops where the limit is reached";
        // Frames found before the limit do not make a refused file readable.
        EXPECT_FALSE(walk.Readable());
    }
    // The same file ended as TooManyBlocks under the default limits. TooLarge here shows that the
    // size of the data is judged before its blocks are counted.
    tagGifLimits small;
    small.maxDataSize = 100;
    EXPECT_END(Walk(manyFrames.Data(), manyFrames.Size(), small), GifWalkEnd::TooLarge);
}

// Random bytes after a valid header and screen, of every length from 0 to 2,000.
TEST(GifWalker, RandomBytesNeverReadPastTheData)
{
    // The fixed seed and the standard's exact definition of this generator give the same bytes in
    // each run, so a failing length can be repeated.
    std::mt19937 random(20100202);
    const std::vector<uint8_t> header = CGifBuilder(24, 24, 4).Data();
    for (size_t length = 0; length <= 2000; ++length) {
        std::vector<uint8_t> data = header;
        for (size_t i = 0; i < length; ++i)
            data.push_back(static_cast<uint8_t>(random()));
        // Bias a few bytes towards the block introducers, so the walk gets somewhere.
        if (length > 4) {
            // By the length, the walk starts with an image or with an extension, and an extension
            // is a control or a comment. After 0x2C the second byte is merely the low byte of the
            // image's left position. More than 4 random bytes guarantee that both places exist.
            data[header.size()] = (length % 3 == 0) ? 0x2C : 0x21;
            data[header.size() + 1] = (length % 2 == 0) ? 0xF9 : 0xFE;
        }
        const tagGifWalk walk = Walk(data);
        ASSERT_LE(walk.frames.size(), 1000u);
        // Raw noise, signature included.
        std::vector<uint8_t> noise(length);
        for (uint8_t& byte : noise)
            byte = static_cast<uint8_t>(random());
        // With the signature in place the walk gets past the first check and meets a random screen
        // descriptor. Lengths under 3 stay pure noise, and length 0 goes in as a null pointer.
        if (length >= 3)
            std::memcpy(noise.data(), "GIF", 3);
        // The result is not looked at: the checks inside Walk and the sanitizers do the work.
        Walk(noise);
    }
}

}  // namespace
