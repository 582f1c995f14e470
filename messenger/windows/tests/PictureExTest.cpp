// The animated GIF control under Wine and Xvfb: a generated three-frame GIF played at its delays,
// paused and resumed, single pictures drawn once, hostile files refused, and controls destroyed
// while their thread plays.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MarkerColour.h"
#include "PictureEx.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

// Frame k of three.gif is MarkerColour(20, k); its delays are 3, 20 and 50 hundredths, shown for
// 100, 200 and 500 ms (a delay below 5 gets 100 ms).
const int kThreeStrip = 20;
const DWORD kThreeShown[] = {100, 200, 500};
// Scheduling slack under a loaded machine: a frame never changes early, and late by at most this.
const DWORD kEarly = 25;
const DWORD kLate = 350;

std::string PicturePath(const char* name) { return std::string(FACE_TEST_PICTURES) + "/" + name; }

// The file's bytes in a movable global block (null when it cannot be read), freed by the holder.
struct CGlobalFile
{
    explicit CGlobalFile(const char* name)
    {
        HANDLE file =
            CreateFileA(PicturePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        size = GetFileSize(file, nullptr);
        memory = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        DWORD read = 0;
        ReadFile(file, GlobalLock(memory), size, &read, nullptr);
        GlobalUnlock(memory);
        CloseHandle(file);
    }
    ~CGlobalFile()
    {
        if (memory)
            GlobalFree(memory);
    }
    HGLOBAL memory = nullptr;
    DWORD size = 0;
};

bool Load(CPictureEx& picture, const char* name)
{
    CGlobalFile file(name);
    return file.memory && picture.LoadFromData(file.memory, file.size);
}

class PictureExTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    static void TearDownTestSuite() { OleUninitialize(); }

    PictureExTest() : m_window("picture", 200, 120, {}, WS_POPUP | WS_VISIBLE) {}
    void SetUp() override { SetWindowPos(m_window.Handle(), HWND_TOP, 60, 60, 200, 120, SWP_SHOWWINDOW); }

    bool Create(CPictureEx& picture)
    {
        return picture.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), CWnd::FromHandle(m_window.Handle()),
                              1058);
    }

    // The colour the control shows at its centre, after the queued paints.
    static uint32_t Shown(CPictureEx& picture)
    {
        wintest::PumpMessages(0);
        const SIZE size = picture.PictureSize();
        HDC dc = GetDC(picture.m_hWnd);
        const COLORREF colour = GetPixel(dc, size.cx / 2, size.cy / 2);
        ReleaseDC(picture.m_hWnd, dc);
        return wintest::Rgb(colour);
    }

    struct Change
    {
        DWORD at;
        uint32_t colour;
    };
    // Waits for the shown colour to change `count` times; each change with its time.
    static std::vector<Change> WatchChanges(CPictureEx& picture, size_t count, DWORD timeoutMs)
    {
        std::vector<Change> changes;
        uint32_t last = Shown(picture);
        const DWORD start = GetTickCount();
        while (changes.size() < count && GetTickCount() - start < timeoutMs) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
            const uint32_t now = Shown(picture);
            if (now != last) {
                changes.push_back(Change{GetTickCount(), now});
                last = now;
            }
        }
        return changes;
    }

    static int FrameOf(uint32_t colour)
    {
        for (int frame = 0; frame < 3; ++frame)
            if (colour == MarkerColour(kThreeStrip, frame))
                return frame;
        return -1;
    }

    wintest::TestWindow m_window;
};

TEST_F(PictureExTest, PlaysAThreeFrameGifAtItsDelays)
{
    CPictureEx picture;
    ASSERT_TRUE(Create(picture));
    ASSERT_TRUE(Load(picture, "three.gif"));
    EXPECT_TRUE(picture.IsAnimated());
    EXPECT_EQ(picture.PictureSize().cx, 24);
    CRect rect;
    picture.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), 24) << "the control takes the picture's size";
    ASSERT_TRUE(picture.Show());
    // Two whole rounds of the three frames. Each change shows the frame after the one before, and
    // each frame stays for its delay.
    const std::vector<Change> changes = WatchChanges(picture, 7, 5000);
    ASSERT_EQ(changes.size(), 7u) << "got " << changes.size() << " frame changes, expected 7";
    for (size_t i = 0; i < changes.size(); ++i) {
        const int frame = FrameOf(changes[i].colour);
        ASSERT_GE(frame, 0) << "change " << i << ": got " << Hex(changes[i].colour) << ", expected a frame";
        if (i == 0)
            continue;
        const int previous = FrameOf(changes[i - 1].colour);
        EXPECT_EQ(frame, (previous + 1) % 3) << "change " << i << ": got frame " << frame << " after " << previous;
        const DWORD shown = changes[i].at - changes[i - 1].at;
        EXPECT_GE(shown + kEarly, kThreeShown[previous])
            << "frame " << previous << ": shown " << shown << " ms, expected " << kThreeShown[previous];
        EXPECT_LE(shown, kThreeShown[previous] + kLate)
            << "frame " << previous << ": shown " << shown << " ms, expected " << kThreeShown[previous];
    }
    picture.StopAnimation();
}

TEST_F(PictureExTest, PausesOnAFrameAndResumesWithTheNext)
{
    CPictureEx picture;
    ASSERT_TRUE(Create(picture));
    ASSERT_TRUE(Load(picture, "three.gif"));
    ASSERT_TRUE(picture.Show());
    const DWORD thread = picture.AnimationThreadId();
    EXPECT_NE(thread, 0u);
    EXPECT_TRUE(picture.Show());
    EXPECT_EQ(picture.AnimationThreadId(), thread) << "a second Show starts no second thread";
    ASSERT_EQ(WatchChanges(picture, 2, 3000).size(), 2u);

    picture.StopAnimation();
    EXPECT_EQ(picture.AnimationThreadId(), 0u) << "the thread has ended";
    const uint32_t paused = Shown(picture);
    const int frame = FrameOf(paused);
    ASSERT_GE(frame, 0) << "got " << Hex(paused);
    // Longer than the longest frame: a paused picture does not move.
    EXPECT_TRUE(WatchChanges(picture, 1, 800).empty()) << "the picture moved while paused";
    picture.StopAnimation();  // no thread: returns at once

    ASSERT_TRUE(picture.Show());
    const std::vector<Change> resumed = WatchChanges(picture, 1, 2000);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(FrameOf(resumed[0].colour), (frame + 1) % 3)
        << "got " << Hex(resumed[0].colour) << ", expected the frame after " << frame;
    picture.StopAnimation();
}

TEST_F(PictureExTest, SinglePicturesAreDrawnOnceWithoutAThread)
{
    struct Case
    {
        const char* file;
        uint32_t colour;
        LONG width;
    } cases[] = {
        {"one.gif", MarkerColour(21, 0), 20},
        {"picture.bmp", MarkerColour(22, 4), 30},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        CPictureEx picture;
        ASSERT_TRUE(Create(picture));
        ASSERT_TRUE(Load(picture, test.file));
        EXPECT_FALSE(picture.IsAnimated());
        EXPECT_EQ(picture.PictureSize().cx, test.width);
        ASSERT_TRUE(picture.Show());
        EXPECT_EQ(picture.AnimationThreadId(), 0u) << "a single picture starts no thread";
        EXPECT_EQ(Shown(picture), test.colour) << "got " << Hex(Shown(picture)) << ", expected " << Hex(test.colour);
    }
    CPictureEx empty;
    ASSERT_TRUE(Create(empty));
    EXPECT_FALSE(empty.Show()) << "an empty control shows nothing";
}

TEST_F(PictureExTest, HostileFilesAreRefusedOrGiveTheFramesBeforeTheDamage)
{
    struct Case
    {
        const char* file;
        bool loads;
    } cases[] = {
        // Wine's decoder crashes on the first and stalls on the second.
        {"hostile_no_colour_table.gif", false}, {"hostile_many_extensions.gif", false},
        {"hostile_huge_screen.gif", false},     {"hostile_zero_screen.gif", false},
        {"hostile_header_only.gif", false},     {"hostile_table_cut.gif", false},
        {"hostile_empty.gif", false},           {"hostile_truncated_tail.gif", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        CPictureEx picture;
        ASSERT_TRUE(Create(picture));
        EXPECT_EQ(Load(picture, test.file), test.loads);
        EXPECT_EQ(picture.IsLoaded(), test.loads);
        if (test.loads) {
            EXPECT_TRUE(picture.Show());
            EXPECT_TRUE(wintest::WaitUntil([&] { return FrameOf(Shown(picture)) == 0; }, 2000))
                << "got " << Hex(Shown(picture)) << ", expected the first frame";
        }
    }
    // Files that the walker lets through but the decoder cannot read: whatever comes, no crash.
    for (const char* file :
         {"hostile_truncated_half.gif", "hostile_bad_lzw.gif", "hostile_text.gif", "hostile_noise.gif"}) {
        CPictureEx picture;
        ASSERT_TRUE(Create(picture));
        Load(picture, file);
        picture.Show();
        wintest::PumpMessages(20);
    }
}

// Destroyed at random moments while playing, by DestroyWindow or by the destructor alone: the
// thread has ended by the time the control is gone.
TEST_F(PictureExTest, DestroyingAPlayingControlIsSafeFromAnyState)
{
    std::mt19937 random(4124);
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto picture = std::make_unique<CPictureEx>();
        ASSERT_TRUE(Create(*picture));
        ASSERT_TRUE(Load(*picture, "three.gif"));
        ASSERT_TRUE(picture->Show());
        const DWORD threadId = picture->AnimationThreadId();
        ASSERT_NE(threadId, 0u);
        HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
        wintest::PumpMessages(random() % 150);
        if (round % 2)
            picture->DestroyWindow();
        picture.reset();
        if (thread) {
            EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the thread outlived its control";
            CloseHandle(thread);
        }
    }
}

}  // namespace
