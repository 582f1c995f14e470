// The picture as the control uses it: decoding through GDI+, frame delays, frame stepping and
// drawing with black left transparent.
#include <gtest/gtest.h>

#include <windows.h>

#include "GdiplusSession.h"
#include "GifPicture.h"
#include "MarkerColour.h"
#include "TestPictures.h"

using motionpictest::CCanvas;
using motionpictest::Hex;
using motionpictest::PicturePath;

namespace {

constexpr unsigned kWhite = 0xFFFFFF;

// One GDI+ session serves the whole suite. It starts before the first test and stops after the
// last, so the pictures, which are locals of the tests, are gone before GDI+ is.
class GifPictureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gdiplus.Start()); }
    static void TearDownTestSuite() { gdiplus.Shutdown(); }
    static CGdiplusSession gdiplus;
};
CGdiplusSession GifPictureTest::gdiplus;

TEST_F(GifPictureTest, ReadsFramesSizeAndDelaysOfAThreeFramePicture)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    EXPECT_EQ(picture.DimensionCount(), 1) << "got " << picture.DimensionCount() << ", expected 1";
    EXPECT_EQ(picture.FrameCount(), 3) << "got " << picture.FrameCount() << ", expected 3";
    EXPECT_EQ(picture.PixelSize().cx, 40);
    EXPECT_EQ(picture.PixelSize().cy, 30);
    // In hundredths of a second, the unit a GIF stores, not yet raised to the display minimum.
    const UINT expected[] = {5, 10, 50};
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(picture.FrameDelay(frame), expected[frame])
            << "frame " << frame << ": got " << picture.FrameDelay(frame) << ", expected " << expected[frame];
    EXPECT_EQ(picture.CurrentFrame(), 0);
}

TEST_F(GifPictureTest, FrameDelayIndexIsClampedToTheDelayTable)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    // Past the table the last delay holds; a negative index has none.
    EXPECT_EQ(picture.FrameDelay(3), 50u) << "got " << picture.FrameDelay(3) << ", expected 50";
    EXPECT_EQ(picture.FrameDelay(1000000), 50u);
    EXPECT_EQ(picture.FrameDelay(-1), 0u);
    CGifPicture empty;
    // Without a delay table the raw delay is 0, but the delay used for stepping falls back to the
    // minimum, so it cannot be 0.
    EXPECT_EQ(empty.FrameDelay(0), 0u);
    EXPECT_EQ(empty.CurrentDelayMs(), CGifPicture::kMinimumDelayMs);
}

// Delays of 5, 10 and 50 hundredths show for 100, 100 and 500 ms on the 100 ms grid.
TEST_F(GifPictureTest, FramesAdvanceAtTheirDelaysWithAHundredMillisecondFloor)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    // Passes of 100 ms per frame: 5 hundredths are 50 ms, raised to 100, so 1 pass; 10 are 100 ms,
    // again 1; 50 are 500 ms, so 5.
    const int expectedPasses[] = {1, 1, 5, 1};  // frames 0, 1, 2, then 0 again
    for (int step = 0; step < 4; ++step) {
        int frame = picture.CurrentFrame();
        int passes = 0;
        // The cap of 20 ends the loop if the picture never leaves its frame.
        while (picture.CurrentFrame() == frame && passes < 20) {
            picture.Advance(100);
            ++passes;
        }
        EXPECT_EQ(passes, expectedPasses[step])
            << "frame " << frame << ": got " << passes << " passes of 100 ms, expected " << expectedPasses[step];
    }
    // Four steps from frame 0 go 1, 2, 0, 1.
    EXPECT_EQ(picture.CurrentFrame(), 1);
}

TEST_F(GifPictureTest, AFailedLoadDoesNotBlockALaterFileName)
{
    CGifPicture picture;
    picture.Load(PicturePath("missing.gif").c_str());
    EXPECT_EQ(picture.FrameCount(), 0);
    EXPECT_NE(picture.LastStatus(), 0) << "a missing file must leave a GDI+ failure";
    // What blocks a new file is a picture being held, not a name having been given, so the same
    // object can be tried again.
    picture.Load(PicturePath("three.gif").c_str());
    EXPECT_EQ(picture.FrameCount(), 3) << "got " << picture.FrameCount() << ", expected 3 after a good name";
}

TEST_F(GifPictureTest, ASecondNameKeepsTheHeldPictureAndStartsItAgain)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    // Leaves frame 0, so that the restart below can be seen.
    picture.Advance(100);
    ASSERT_EQ(picture.CurrentFrame(), 1);
    picture.Load(PicturePath("one.gif").c_str());
    // The second name changes neither frames nor size; it only sets the frame and its elapsed time
    // back to 0.
    EXPECT_EQ(picture.FrameCount(), 3) << "got " << picture.FrameCount() << ", expected the first file's 3";
    EXPECT_EQ(picture.PixelSize().cx, 40);
    EXPECT_EQ(picture.CurrentFrame(), 0);
    EXPECT_EQ(picture.Elapsed(), 0);
}

TEST_F(GifPictureTest, DrawsTheSelectedFrameWithBlackLeftTransparent)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    for (int frame = 0; frame < 3; ++frame) {
        // A new white canvas for each frame: black is not painted, so on a shared one an earlier
        // frame could show through.
        CCanvas canvas(40, 30, RGB(255, 255, 255));
        RECT bounds{0, 0, 40, 30};
        ASSERT_TRUE(picture.Draw(canvas.DC(), bounds)) << "frame " << frame;
        unsigned centre = canvas.Pixel(20, 15);
        EXPECT_EQ(centre, MarkerColour(0, frame))
            << "frame " << frame << " centre: got " << Hex(centre) << ", expected " << Hex(MarkerColour(0, frame));
        // The black outside the ellipse is not drawn.
        unsigned corner = canvas.Pixel(0, 0);
        EXPECT_EQ(corner, kWhite) << "corner: got " << Hex(corner) << ", expected " << Hex(kWhite);
        // One Advance moves one frame at most, however long the time. If the surplus carried on,
        // 1000 ms would use up 100, 100, 500, 100 and 100 and end on frame 2, not 1.
        picture.Advance(1000);
    }
}

// Bounds larger than the frame: the copy stays unscaled and stops at the frame's edge.
TEST_F(GifPictureTest, DrawingIsClampedToTheFrameSize)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    CCanvas canvas(100, 80, RGB(255, 255, 255));
    // The bounds are 90 by 75, the frame 40 by 30, so the copy covers x 10 to 49 and y 5 to 34.
    // The probes at x 55 and y 40 lie just outside and must stay white.
    RECT bounds{10, 5, 100, 80};
    ASSERT_TRUE(picture.Draw(canvas.DC(), bounds));
    EXPECT_EQ(canvas.Pixel(10 + 20, 5 + 15), MarkerColour(0, 0))
        << "got " << Hex(canvas.Pixel(30, 20)) << ", expected the frame at its own size";
    EXPECT_EQ(canvas.Pixel(10 + 45, 5 + 15), kWhite) << "got " << Hex(canvas.Pixel(55, 20)) << " beyond the frame";
    EXPECT_EQ(canvas.Pixel(10 + 20, 5 + 35), kWhite) << "got " << Hex(canvas.Pixel(30, 40)) << " below the frame";
}

TEST_F(GifPictureTest, ReleaseEmptiesThePicture)
{
    CGifPicture picture;
    picture.Load(PicturePath("three.gif").c_str());
    CCanvas canvas(40, 30, RGB(255, 255, 255));
    // The picture has been drawn by the time it is released, and the same call must fail
    // afterwards.
    ASSERT_TRUE(picture.Draw(canvas.DC(), RECT{0, 0, 40, 30}));
    picture.Release();
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.FrameCount(), 0);
    EXPECT_FALSE(picture.Draw(canvas.DC(), RECT{0, 0, 40, 30}));
    EXPECT_FALSE(picture.Advance(1000));
    // After a release the next name loads again.
    picture.Load(PicturePath("one.gif").c_str());
    EXPECT_EQ(picture.FrameCount(), 1);
}

// Wine's GIF decoding crashes on the first and stalls on the second: the walker refuses both
// before GDI+ sees them, and the picture reports an unreadable file.
TEST_F(GifPictureTest, FilesThatTakeDownTheDecoderAreUnreadable)
{
    for (const char* name : {"hostile_no_colour_table.gif", "hostile_many_extensions.gif"}) {
        SCOPED_TRACE(name);
        CGifPicture picture;
        picture.Load(PicturePath(name).c_str());
        EXPECT_FALSE(picture.HasPicture()) << "got a picture, expected none";
        EXPECT_EQ(picture.DimensionCount(), 0);
        EXPECT_EQ(picture.FrameCount(), 0) << "got " << picture.FrameCount() << " frames, expected 0";
        // The status has to be non-zero although the file never reached GDI+, or a refusal would
        // look like a good load.
        EXPECT_NE(picture.LastStatus(), 0) << "got no failure status, expected an unreadable file's";
        CCanvas canvas(8, 8, RGB(255, 255, 255));
        EXPECT_FALSE(picture.Draw(canvas.DC(), RECT{0, 0, 8, 8}));
        // The refusal does not hold the control: a good name loads next.
        picture.Load(PicturePath("three.gif").c_str());
        EXPECT_EQ(picture.FrameCount(), 3) << "got " << picture.FrameCount() << ", expected 3 after a good name";
    }
}

TEST_F(GifPictureTest, DamagedAndHostileFilesNeitherCrashNorAnimateWrongly)
{
    for (const std::string& name : motionpictest::HostilePictures()) {
        SCOPED_TRACE(name);
        CGifPicture picture;
        picture.Load(PicturePath(name.c_str()).c_str());
        EXPECT_GE(picture.FrameCount(), 0);
        CCanvas canvas(64, 64, RGB(255, 255, 255));
        // The result is ignored: some of these files may still decode, and the test asks only that
        // the call returns.
        picture.Draw(canvas.DC(), RECT{0, 0, 64, 64});
        // Twelve passes make 1200 ms, enough to step a short animation past its last frame.
        for (int pass = 0; pass < 12; ++pass)
            picture.Advance(100);
        // With no frames there is no valid index to compare, so the bound is checked only for a
        // picture.
        if (picture.FrameCount() > 0)
            EXPECT_LT(picture.CurrentFrame(), picture.FrameCount());
        picture.Release();
        EXPECT_EQ(picture.FrameCount(), 0);
    }
}

}  // namespace
