// The sliding notice under Wine, on marker art: its window, its place in the work area, the lines
// it paints, its real timers up to the closing message, a click, and notices side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MIVO_MsgDlg.h"
#include "MarkerColour.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

const int kStripNotice = 9;

// The screen without the taskbar. Its right and bottom lie just past the last pixel, like those of
// a window's rectangle, so the two can be compared directly.
RECT WorkArea()
{
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The friends window's part: it records each WM_NOTICE_CLOSED it gets.
class NoticeOwner
{
public:
    NoticeOwner()
        : window("notice owner", 120, 60, [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
              if (message == WM_NOTICE_CLOSED)
                  closed.push_back({wParam, lParam});
              return false;
          })
    {}
    wintest::TestWindow window;
    // Built after the window that writes to it, so the callback may touch it only for
    // WM_NOTICE_CLOSED, which needs an open notice. For the same reason the tests declare the
    // owner before the notices, which are then destroyed first.
    std::vector<std::pair<WPARAM, LPARAM>> closed;
};

// The kind, name and slot are set before the window opens. The notice is shown without taking the
// activation. The result is null when the window could not be opened, so callers have to check it.
std::unique_ptr<CMIVO_MsgDlg> OpenNotice(NoticeOwner& owner, const char* kind, const char* name, int slot = 0)
{
    auto notice = std::make_unique<CMIVO_MsgDlg>();
    notice->SetKind(kind);
    notice->SetName(name);
    notice->SetSlot(slot);
    if (!notice->OpenNotice(owner.window.Handle()))
        return nullptr;
    notice->ShowWindow(SW_SHOWNOACTIVATE);
    notice->UpdateWindow();
    return notice;
}

// True once the notice has its full 116 pixels and stands at its slot's place. With the work
// area's bottom at 600, slot 0 covers 483 to 599 and slot 1 covers 366 to 482. During the rise the
// height or the top still differs.
bool IsRisen(HWND notice, int slot = 0)
{
    const RECT work = WorkArea();
    const RECT rect = wintest::WindowRect(notice);
    return rect.bottom - rect.top == 116 && rect.top == work.bottom - 117 * (slot + 1) && rect.right == work.right &&
           rect.left == work.right - 181;
}

// Rows of the notice that hold text: pixels that are not the background's marker colour.
std::vector<bool> TextRows(HWND notice)
{
    ::RedrawWindow(notice, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    wintest::PumpMessages(20);
    const wintest::Capture pixels = wintest::Capture::FromWindow(notice);
    std::vector<bool> rows(static_cast<size_t>(pixels.Height()), false);
    const uint32_t background = MarkerColour(kStripNotice, 0);
    // One pixel of another colour is enough to mark a row. Rows are tested instead of glyphs, so
    // the result doesn't depend on how the font draws them.
    for (int y = 0; y < pixels.Height(); ++y)
        rows[static_cast<size_t>(y)] = pixels.Count({0, y, pixels.Width(), y + 1}, background) < pixels.Width();
    return rows;
}

// Looks at from up to but not including to. Rows below the capture count as empty, so a range may
// reach past its end.
bool AnyRow(const std::vector<bool>& rows, int from, int to)
{
    for (int y = from; y < to && y < static_cast<int>(rows.size()); ++y) {
        if (rows[static_cast<size_t>(y)])
            return true;
    }
    return false;
}

}  // namespace

TEST(NoticeWindow, ATopmostPopupWithTheHandCursorThatRisesIntoTheCorner)
{
    NoticeOwner owner;
    std::unique_ptr<CMIVO_MsgDlg> notice = OpenNotice(owner, kNoticeOnline, "bob");
    ASSERT_TRUE(notice) << "the notice did not open";
    const HWND window = notice->m_hWnd;
    // The platform adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(static_cast<DWORD>(wintest::Style(window)) & ~(WS_VISIBLE | WS_CLIPSIBLINGS), 0x80000008u)
        << "style " << Hex(wintest::Style(window));
    EXPECT_TRUE(wintest::ExStyle(window) & WS_EX_TOPMOST);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), owner.window.Handle());
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrA(window, GCLP_HCURSOR)), ::LoadCursorA(nullptr, IDC_HAND));
    // A window class names a system colour as its brush by the colour's index plus one, since zero
    // means no brush.
    EXPECT_EQ(::GetClassLongPtrA(window, GCLP_HBRBACKGROUND), COLOR_BACKGROUND + 1);

    // The notice rises on its own timers, so the wait has to let messages through. Pixels are read
    // only after it, because a half-risen window would show just part of the picture.
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsRisen(window); }, 10000))
        << "got " << wintest::WindowRect(window).top << ".." << wintest::WindowRect(window).bottom;
    const wintest::Capture pixels = wintest::Capture::FromWindow(window);
    // Near the lower right corner of a 181 by 116 window, away from the centred text, so only the
    // background can be there.
    EXPECT_EQ(pixels.Pixel(170, 110), MarkerColour(kStripNotice, 0)) << "the background over the whole notice";
    // "您的好友:bob 上线了" on one line, centred from 20 down: about rows 62 to 74.
    const std::vector<bool> rows = TextRows(window);
    EXPECT_TRUE(AnyRow(rows, 4, 18)) << "no kind at the top";
    EXPECT_TRUE(AnyRow(rows, 62, 75)) << "no line in the middle";
    EXPECT_FALSE(AnyRow(rows, 20, 55)) << "a line above the one expected";
    EXPECT_FALSE(AnyRow(rows, 80, 116)) << "a second line for a short name";
    notice->DestroyWindow();
}

TEST(NoticeWindow, ALongNameTakesALineOfItsOwn)
{
    NoticeOwner owner;
    std::unique_ptr<CMIVO_MsgDlg> notice = OpenNotice(owner, kNoticeOffline, "bobsmith");
    ASSERT_TRUE(notice);
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsRisen(notice->m_hWnd); }, 10000));
    // Two lines, centred from 10 and from 40: about rows 57 to 69 and 72 to 84.
    const std::vector<bool> rows = TextRows(notice->m_hWnd);
    // Both ranges avoid the rows of the one-line layout, 62 to 74. Rows 55 to 61 can only meet the
    // first of two lines and rows 79 to 87 only the second, so a name left on one line fails both
    // checks.
    EXPECT_TRUE(AnyRow(rows, 55, 62)) << "no first line";
    EXPECT_TRUE(AnyRow(rows, 79, 88)) << "no second line";
    notice->DestroyWindow();
}

TEST(NoticeWindow, ARefusalStaysFiveSecondsSinksAndClosesOnItsOwnTimers)
{
    NoticeOwner owner;
    std::unique_ptr<CMIVO_MsgDlg> notice = OpenNotice(owner, kNoticeRefusal, "walt");
    ASSERT_TRUE(notice);
    const HWND window = notice->m_hWnd;
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsRisen(window); }, 10000));
    // Taken when the test notices the full height, which may be slightly after the notice got
    // there. The time measured can therefore come out short, but not because of a slow rise.
    const DWORD risen = ::GetTickCount();
    int lowest = 116;
    // The condition does double work: on each poll it also records the smallest height and checks
    // the bottom edge, so the sinking is watched while waiting for the closing message.
    ASSERT_TRUE(wintest::WaitUntil(
        [&] {
            // The window may be gone before the owner's message is seen, and a destroyed window
            // has no rectangle to measure.
            if (::IsWindow(window)) {
                const RECT rect = wintest::WindowRect(window);
                lowest = std::min(lowest, static_cast<int>(rect.bottom - rect.top));
                // Risen it ends a pixel above the bottom (117 up, 116 high); sinking, on it.
                EXPECT_GE(rect.bottom, WorkArea().bottom - 1) << "it sinks behind the work area's bottom";
                EXPECT_LE(rect.bottom, WorkArea().bottom);
            }
            return !owner.closed.empty();
        },
        20000))
        << "no WM_NOTICE_CLOSED";
    const DWORD took = ::GetTickCount() - risen;
    // 5 s up, then 40 steps down; the moment seen as risen may be late by some ticks.
    EXPECT_GE(took, 4800u) << "closed after " << took << " ms";
    // Less than about half of the 116 pixels must have been seen. A notice that vanished at full
    // height would leave the value at 116.
    EXPECT_LT(lowest, 60) << "it was not seen sinking";
    EXPECT_FALSE(::IsWindow(window)) << "the window is still there";
    // Further messages are let through before counting, so that a second WM_NOTICE_CLOSED still on
    // its way would be caught.
    wintest::PumpMessages(100);
    ASSERT_EQ(owner.closed.size(), 1u) << "WM_NOTICE_CLOSED more than once";
    // The message carries the notice's address, which tells an owner of several notices which one
    // has ended. The object outlives its window here, so its phase can still be read below.
    EXPECT_EQ(owner.closed[0].first, reinterpret_cast<WPARAM>(notice.get()));
    EXPECT_EQ(owner.closed[0].second, 0);
    EXPECT_EQ(notice->Phase(), CNoticeSlide::NOTICE_CLOSED);
}

TEST(NoticeWindow, AClickClosesItAtOnceAndTellsTheOwnerOnce)
{
    NoticeOwner owner;
    std::unique_ptr<CMIVO_MsgDlg> notice = OpenNotice(owner, kNoticeOnline, "bob");
    ASSERT_TRUE(notice);
    const HWND window = notice->m_hWnd;
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsRisen(window); }, 10000));
    // The click comes only after the full rise, so the point (50, 50) is certain to lie inside the
    // window.
    wintest::Click(window, 50, 50);
    ASSERT_TRUE(wintest::WaitUntil([&] { return !owner.closed.empty(); }, 5000)) << "no WM_NOTICE_CLOSED";
    EXPECT_FALSE(::IsWindow(window));
    wintest::PumpMessages(100);
    EXPECT_EQ(owner.closed.size(), 1u);
    EXPECT_EQ(owner.closed[0].first, reinterpret_cast<WPARAM>(notice.get()));
}

TEST(NoticeWindow, NoticesInTwoSlotsStandOneAboveTheOther)
{
    NoticeOwner owner;
    std::unique_ptr<CMIVO_MsgDlg> lower = OpenNotice(owner, kNoticeOnline, "bob", 0);
    std::unique_ptr<CMIVO_MsgDlg> upper = OpenNotice(owner, kNoticeOffline, "walt", 1);
    ASSERT_TRUE(lower && upper);
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsRisen(lower->m_hWnd, 0) && IsRisen(upper->m_hWnd, 1); }, 10000));
    RECT overlap;
    const RECT a = wintest::WindowRect(lower->m_hWnd), b = wintest::WindowRect(upper->m_hWnd);
    // IntersectRect returns zero when the rectangles share no area. Slots are 117 apart and
    // notices 116 high, which leaves one free row between them.
    EXPECT_FALSE(::IntersectRect(&overlap, &a, &b)) << "the notices cover each other";
    const RECT work = WorkArea();
    // Two slots need 234 pixels, so this also checks that the work area is tall enough for both.
    EXPECT_GE(b.top, work.top);
    lower->DestroyWindow();
    upper->DestroyWindow();
}

// A click on a request notice hands a copy of the requester to the request dialog once the notice
// has closed, and tells the owner afterwards, unless the owner deleted the notice while the dialog
// ran (a duplicate login, a reconnect): then nothing of it is touched any more.
TEST(NoticeWindow, ARequestsClickHandsTheRequesterToTheDialogAndSurvivesItsDeletion)
{
    for (const bool deletedMeanwhile : {false, true}) {
        SCOPED_TRACE(deletedMeanwhile ? "deleted while the dialog runs" : "kept");
        NoticeOwner owner;
        std::unique_ptr<CMIVO_MsgDlg> notice = std::make_unique<CMIVO_MsgDlg>();
        notice->SetKind(kNoticeRequest);
        notice->SetName("otto");
        notice->SetRequestText("你好");
        tagFriendRequest requester;
        requester.nickname = "奥托";
        requester.userId = 701;
        requester.experience = 480;
        requester.faceId = 101;
        requester.genderText = "1";
        requester.friendCount = 12;
        notice->SetRequester(requester);
        std::vector<tagFriendRequest> asked;
        bool windowGone = false;
        // Kept as a plain address for the comparison at the end. It must not be used to reach the
        // notice, which one of the two passes deletes.
        const CMIVO_MsgDlg* const address = notice.get();
        // The lambda holds the notice by reference, so resetting it in here deletes the very
        // object that is calling. The window check and the copy of the request come first, since
        // both may depend on the notice; after the reset nothing more is touched.
        notice->SetRequestDialog([&](const tagFriendRequest& request) {
            windowGone = !::IsWindow(notice->m_hWnd);
            asked.push_back(request);
            if (deletedMeanwhile)
                notice.reset();
        });
        ASSERT_TRUE(notice->OpenNotice(owner.window.Handle()));
        notice->ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(wintest::WaitUntil([&] { return IsRisen(notice->m_hWnd); }, 10000));
        wintest::Click(notice->m_hWnd, 50, 50);
        ASSERT_TRUE(wintest::WaitUntil([&] { return !asked.empty(); }, 5000)) << "no request dialog";
        // Gives a closing message time to arrive in the pass that expects one, and a wrong one
        // time to show up in the other.
        wintest::PumpMessages(100);
        EXPECT_TRUE(windowGone) << "the notice was still up when the dialog ran";
        ASSERT_EQ(asked.size(), 1u);
        // The account and the request text were not set in the requester's record. They have to be
        // filled in from SetName and SetRequestText, while the other fields come through as given.
        EXPECT_EQ(asked[0].account, "otto");
        EXPECT_EQ(asked[0].requestText, "你好");
        EXPECT_EQ(asked[0].nickname, "奥托");
        EXPECT_EQ(asked[0].userId, 701);
        EXPECT_EQ(asked[0].experience, 480);
        EXPECT_EQ(asked[0].faceId, 101);
        EXPECT_EQ(asked[0].genderText, "1");
        EXPECT_EQ(asked[0].friendCount, 12);
        if (deletedMeanwhile) {
            EXPECT_TRUE(owner.closed.empty()) << "a deleted notice told its owner";
        } else {
            ASSERT_EQ(owner.closed.size(), 1u);
            EXPECT_EQ(owner.closed[0].first, reinterpret_cast<WPARAM>(address));
        }
    }
}
