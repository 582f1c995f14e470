// The table view with the program's own art: a table in play and the result window saved as
// screenshots in the build tree, and the time of one full table paint.
#include "TileViewTestSupport.h"

#include "Resource.h"
#include "TileTableDlg.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Every group of tiles of a table in the middle of a round.
void FillTable(CTileTableView& view)
{
    const BYTE discards[4][9] = {{0x01, 0x13, 0x27, 0x31, 0x05, 0x22, 0x16, 0x34, 0x09},
                                 {0x32, 0x08, 0x19, 0x24, 0x33, 0x02, 0x15, 0x29, 0x06},
                                 {0x35, 0x11, 0x23, 0x07, 0x18, 0x36, 0x21, 0x04, 0x12},
                                 {0x26, 0x14, 0x03, 0x37, 0x28, 0x17, 0x25, 0x31, 0x33}};
    const BYTE flowers[2] = {0x41, 0x45};
    const BYTE pung[3] = {0x15, 0x15, 0x15};
    const BYTE chow[3] = {0x23, 0x24, 0x25};
    const BYTE kong[4] = {0x07, 0x07, 0x07, 0x07};
    for (int seat = 0; seat < 4; ++seat) {
        view.discards[seat].SetTiles(discards[seat], 9);
        view.flowers[seat].SetTiles(flowers, seat == 2 ? 2 : 1);
    }
    view.walls[0].SetWall(6, 0, 36);
    view.walls[1].SetWall(0, 4, 36);
    view.walls[2].SetWall(0, 0, 36);
    view.walls[3].SetWall(3, 0, 36);
    view.hiddenHands[0].SetCount(10, 0);
    view.hiddenHands[1].SetCount(13, 1);
    view.hiddenHands[3].SetCount(7, 0);
    view.melds[0][0].SetTiles(pung, 3);
    view.melds[0][0].claimedPosition = 2;
    view.melds[3][0].SetTiles(chow, 3);
    view.melds[3][0].claimedPosition = 0;
    view.melds[3][1].SetTiles(kong, 4);
    view.melds[2][0].SetTiles(chow, 3);
    view.melds[2][0].claimedPosition = 0;
    const BYTE hand[10] = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x26, 0x27, 0x31, 0x31};
    view.ownHand.SetTiles(hand, 10, 0x28);
    view.SetBankerChair(0);
    view.SetLastDiscard(1, 0x06);
    view.SetActionMark(3, 8);
    view.m_wClockSeat = 2;
    view.m_nClockValue = 17;
}

tagTileRoundResult ResultOfTheDemo()
{
    tagTileRoundResult r{};
    r.endKind = TILE_END_WON;
    r.winningTile = 0x28;
    r.winner[2] = 1;
    r.scores[2].fanFlags[14] = 1;
    r.scores[2].fanMultipliers[14] = 1;
    r.scores[2].fanFlags[5] = 1;
    r.scores[2].fanMultipliers[5] = 1;
    r.finalScore[0] = -8;
    r.finalScore[1] = -4;
    r.finalScore[2] = 16;
    r.finalScore[3] = -4;
    return r;
}

// Milliseconds for one BitBlt of a whole picture between two memory DCs like the paint's.
double TimeFullBlit(int width, int height, int times)
{
    HDC screen = ::GetDC(nullptr);
    HDC source = ::CreateCompatibleDC(screen);
    HDC target = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, width, height);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldSource = ::SelectObject(source, picture);
    HGDIOBJ oldTarget = ::SelectObject(target, canvas);
    ::PatBlt(source, 0, 0, width, height, WHITENESS);
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < times; ++i)
        ::BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
    ::GdiFlush();
    ::QueryPerformanceCounter(&end);
    ::SelectObject(source, oldSource);
    ::SelectObject(target, oldTarget);
    ::DeleteObject(picture);
    ::DeleteObject(canvas);
    ::DeleteDC(source);
    ::DeleteDC(target);
    ::ReleaseDC(nullptr, screen);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) /
           times;
}

}  // namespace

TEST_F(CViewTest, TableInPlayScreenshotAndPaintTime)
{
    FillTable(View());
    View().ReDrawGameView(2);
    wintest::PumpMessages(100);
    const std::string path =
        wintest::SaveScreenshot(wintest::Capture::FromScreen(Dialog().GetSafeHwnd()), "tilehall-table");
    EXPECT_FALSE(path.empty()) << "screenshot not saved";

    // One full paint (backdrop and table) into a memory DC at 1024 x 768; the target is 8 ms.
    // The yardstick, in the same run: one plain blit of a whole 1024 x 768 picture.
    const double ms = TimeTablePaint(1024, 768, 50);
    const double blit = TimeFullBlit(1024, 768, 50);
    std::printf("full table paint at 1024x768: %.2f ms (yardstick: one 1024x768 blit %.2f ms)\n", ms, blit);
    RecordProperty("full_paint_ms_x100", static_cast<int>(ms * 100));
    RecordProperty("full_blit_ms_x100", static_cast<int>(blit * 100));
}

TEST_F(CViewTest, ResultWindowScreenshot)
{
    FillTable(View());
    View().resultWindow.SetResult(ResultOfTheDemo(), &Dialog(), 0);
    View().ReDrawGameView(2);
    wintest::PumpMessages(100);
    ::RedrawWindow(View().resultWindow.GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wintest::PumpMessages(50);
    const std::string path =
        wintest::SaveScreenshot(wintest::Capture::FromScreen(Dialog().GetSafeHwnd()), "tilehall-result");
    EXPECT_FALSE(path.empty()) << "screenshot not saved";
}
