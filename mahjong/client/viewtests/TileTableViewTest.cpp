// The table view under Wine with marker art: each probe reads a painted pixel and names the
// picture and cell it must come from; the mouse and buttons go through real messages.
#include "TileViewTestSupport.h"

#include "Resource.h"
#include "TileResources.h"
#include "TileTableDlg.h"

#include <gtest/gtest.h>

#include <cstring>

using wintest::Hex;

namespace {

// Twelve different codes, so a marker tells which tile was painted where.
const BYTE kTiles[12] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13};

// Expects the probe at (x, y) to hold the marker of `picture`'s cell.
#define EXPECT_PROBE(capture, x, y, picture, cell, what)                                                               \
    EXPECT_EQ((capture).Pixel((x), (y)), Marker((picture), (cell)))                                                    \
        << (what) << " at (" << (x) << ", " << (y) << "): got " << Hex((capture).Pixel((x), (y))) << ", expected "     \
        << Hex(Marker((picture), (cell)))

}  // namespace

// ---- pixel probes ----

TEST_F(CViewTest, WallsShowTheRightPiecesForEverySeat)
{
    // Three tiles taken at the anchor end of every wall: a single at stack 1, full stacks from 2.
    View().walls[0].SetWall(3, 0, 36);  // top, direction 3: head at the anchor
    // A wall of 36 tiles is 18 stacks of two. Taking three empties stack 0 and leaves one tile on
    // stack 1. Seats 0 and 1 pass the 3 as the first argument and seats 2 and 3 as the second,
    // because a different end of their wall lies at the anchor.
    View().walls[1].SetWall(3, 0, 36);  // right, direction 0: head at the anchor
    View().walls[2].SetWall(0, 3, 36);  // own, direction 1: tail at the anchor
    View().walls[3].SetWall(0, 3, 36);  // left, direction 2: tail at the anchor
    const wintest::Capture c = PaintTable();
    for (int seat : {0, 2}) {
        const POINT w{View().walls[seat].x, View().walls[seat].y};
        // Stacks are 17 px apart, so stack 1 lies at 17, stack 2 at 34 and stack 17 at 17 x 17 =
        // 289. The lone tile sits 11 px lower, and the extra 3 px move the probe inside the
        // picture.
        EXPECT_PROBE(c, w.x + 17 + 3, w.y + 11 + 3, 154, 0, "single long piece, seat " + std::to_string(seat));
        EXPECT_PROBE(c, w.x + 34 + 3, w.y + 3, 152, 0, "first full stack, seat " + std::to_string(seat));
        EXPECT_PROBE(c, w.x + 17 * 17 + 3, w.y + 3, 152, 0, "last stack, seat " + std::to_string(seat));
        EXPECT_NE(c.Pixel(w.x + 3, w.y + 3), Marker(152, 0)) << "stack 0 is taken, seat " << seat;
    }
    for (int seat : {1, 3}) {
        const POINT w{View().walls[seat].x, View().walls[seat].y};
        // The side walls run down the screen: the lone tile starts 22 px below the anchor and the
        // first full stack 26 px below it.
        EXPECT_PROBE(c, w.x + 3, w.y + 22 + 2, 155, 0, "single upright piece, seat " + std::to_string(seat));
        EXPECT_PROBE(c, w.x + 3, w.y + 26 + 10, 153, 0, "first full stack, seat " + std::to_string(seat));
        EXPECT_NE(c.Pixel(w.x + 3, w.y + 3), Marker(153, 0)) << "stack 0 is taken, seat " << seat;
    }
}

// The claimed tile is drawn lying, from the strip of another seat, while the other two come from
// the seat's own strip. Position 0 makes 0x01 the claimed one.
TEST_F(CViewTest, MeldTurnsTheClaimedTileForEverySeat)
{
    const BYTE meld[3] = {0x01, 0x02, 0x03};
    for (int seat = 0; seat < 4; ++seat) {
        // The fixture's round start dealt the hidden hands, which would lie over the melds.
        View().hiddenHands[seat].SetCount(0, 0);
        View().melds[seat][0].SetTiles(meld, 3);
        View().melds[seat][0].claimedPosition = 0;
    }
    View().SetOwnHand({});
    const wintest::Capture c = PaintTable();
    const CMeldTiles* m = nullptr;
    m = &View().melds[0][0];  // direction 3: rightward, t0 last, turned from strip 157
    EXPECT_PROBE(c, m->x + 52 + 5, m->y - 25 + 5, 157, Cell(0x01), "top meld claimed tile");
    EXPECT_PROBE(c, m->x + 26 + 5, m->y - 25 + 5, 159, Cell(0x02), "top meld middle tile");
    m = &View().melds[1][0];  // direction 0: downward, turned from strip 156
    EXPECT_PROBE(c, m->x + 26 + 5, m->y + 42 + 5, 156, Cell(0x01), "right meld claimed tile");
    EXPECT_PROBE(c, m->x + 19 + 5, m->y + 5, 158, Cell(0x03), "right meld first tile");
    m = &View().melds[2][0];  // direction 1: leftward, turned from strip 158
    // Two upright tiles take 2 x 26 = 52 px leftward and the lying one 33 more, hence 85. It also
    // starts 4 px lower than they do.
    EXPECT_PROBE(c, m->x - 85 + 5, m->y + 21 + 5, 158, Cell(0x01), "own meld claimed tile");
    EXPECT_PROBE(c, m->x - 52 + 5, m->y + 17 + 5, 156, Cell(0x02), "own meld middle tile");
    m = &View().melds[3][0];  // direction 2: downward ending at y, turned from strip 156
    // The meld ends at y: two tiles of 21 px reach 42 px up, and the lying one adds 25, hence 67.
    EXPECT_PROBE(c, m->x - 52 + 5, m->y - 67 + 5, 156, Cell(0x01), "left meld claimed tile");
    EXPECT_PROBE(c, m->x - 52 + 5, m->y - 42 + 2, 157, Cell(0x02), "left meld middle tile");
}

TEST_F(CViewTest, DiscardRowsAndFlowerRowsForEverySeat)
{
    const BYTE flowers[2] = {0x41, 0x48};
    for (int seat = 0; seat < 4; ++seat) {
        // The fixture's round start dealt the hidden hands and built the walls, which would lie
        // over the rows.
        View().hiddenHands[seat].SetCount(0, 0);
        View().walls[seat].SetWall(0, 0, 0);
        View().discards[seat].SetTiles(kTiles, 12);
        View().flowers[seat].SetTiles(flowers, 2);
    }
    View().SetOwnHand({});
    const wintest::Capture c = PaintTable();
    // Tile 0 and tile 11 (the first of the second line) of each row, by direction.
    const struct
    {
        int seat, picture;
        // Eleven tiles fill a line: 11 x 26 = 286 px across for the top and own seats and 11 x 21
        // = 231 px down for the left one. The right seat fills from the bottom up, so its first
        // tile lies 10 x 21 = 210 px below the anchor.
        int x0, y0, x11, y11;  // offsets from the row's anchor
    } rows[] = {
        {0, 159, 286, -36, 286, -61},    // top: rows from the right, further rows higher
        {1, 158, 0, 210, 33, 210},       // right: columns from the bottom up, further columns right
        {2, 156, -286, 0, -286, 26},     // own: rows left to right, further rows lower
        {3, 157, -33, -231, -66, -231},  // left: columns downward, further columns left
    };
    for (const auto& r : rows) {
        const CDiscardTiles& d = View().discards[r.seat];
        EXPECT_PROBE(c, d.x + r.x0 + 3, d.y + r.y0 + 3, r.picture, Cell(kTiles[0]),
                     "discard 0, seat " + std::to_string(r.seat));
        EXPECT_PROBE(c, d.x + r.x11 + 3, d.y + r.y11 + 3, r.picture, Cell(kTiles[11]),
                     "discard 11, seat " + std::to_string(r.seat));
        // Flower rows share the geometry of the discard rows, so the offsets of tile 0 serve for
        // both.
        const CDiscardTiles& f = View().flowers[r.seat];
        EXPECT_PROBE(c, f.x + r.x0 + 3, f.y + r.y0 + 3, r.picture, Cell(0x41),
                     "flower 1, seat " + std::to_string(r.seat));
    }
}

TEST_F(CViewTest, ShownHandsForEverySeat)
{
    // Three tiles give the offsets below: 3 x 26 = 78 for the own seat, 3 x 21 = 63 for the left
    // one, and 2 x 26 = 52 to the last place at the top.
    const BYTE shown[3] = {0x31, 0x32, 0x37};
    for (int seat = 0; seat < 4; ++seat)
        View().shownHands[seat].SetTiles(shown, 3);
    View().SetOwnHand({});
    const wintest::Capture c = PaintTable();
    const CShownHand* s = &View().shownHands[0];  // direction 3: last tile first, rightward
    EXPECT_PROBE(c, s->x + 3, s->y + 3, 159, Cell(0x37), "top shown hand first place");
    EXPECT_PROBE(c, s->x + 52 + 3, s->y + 3, 159, Cell(0x31), "top shown hand last place");
    s = &View().shownHands[1];  // direction 0: last tile at the top, downward
    EXPECT_PROBE(c, s->x - 33 + 3, s->y + 3, 158, Cell(0x37), "right shown hand first place");
    s = &View().shownHands[2];  // direction 1: ends at x, 36 above y
    EXPECT_PROBE(c, s->x - 78 + 3, s->y - 36 + 3, 156, Cell(0x31), "own shown hand first place");
    s = &View().shownHands[3];  // direction 2: ends at y
    EXPECT_PROBE(c, s->x + 3, s->y - 63 + 3, 157, Cell(0x31), "left shown hand first place");
}

TEST_F(CViewTest, HiddenHandsShowBacksAndTheDrawnTileApart)
{
    // The second argument says whether a drawn tile stands apart. With it, the top row's first
    // tile starts 40 px from the anchor and the drawn tile takes the anchor itself; on the left
    // the drawn tile starts 49 px above the anchor. Seat 2 is left out, because its tiles belong
    // to the own hand.
    View().hiddenHands[0].SetCount(13, 1);
    View().hiddenHands[1].SetCount(13, 0);
    View().hiddenHands[3].SetCount(13, 1);
    const wintest::Capture c = PaintTable();
    const CHiddenHand& top = View().hiddenHands[0];
    EXPECT_PROBE(c, top.x + 3, top.y + 3, 163, 0, "top drawn tile");
    EXPECT_PROBE(c, top.x + 40 + 3, top.y + 3, 163, 0, "top first tile");
    const CHiddenHand& left = View().hiddenHands[3];
    EXPECT_PROBE(c, left.x + 3, left.y - 49 + 3, 161, 0, "left drawn tile");
}

TEST_F(CViewTest, LastActionShowsTheDiscardOrTheLabel)
{
    View().SetLastDiscard(1, 0x05);
    View().SetActionMark(3, 32);  // a win shows 胡
    // The mask 12 is 8 | 4. When both the pung and the chow bit are set, the pung label, cell 1,
    // wins.
    View().SetActionMark(0, 12);  // chow bit and pung show 碰
    const wintest::Capture c = PaintTable();
    const tileview::Point right = View().Layout().actionMark[1];
    // The 26 x 36 tile centred in the 71 x 90 box at (mark - 16, mark - 19).
    EXPECT_PROBE(c, right.x - 16 + 22 + 13, right.y - 19 + 27 + 18, 156, Cell(0x05), "last discard");
    const tileview::Point left = View().Layout().actionMark[3];
    EXPECT_PROBE(c, left.x - 16 + 35, left.y - 19 + 45, 184, 4, "win label");
    const tileview::Point top = View().Layout().actionMark[0];
    EXPECT_PROBE(c, top.x - 16 + 35, top.y - 19 + 45, 184, 1, "pung label");
}

TEST_F(CViewTest, ClockShowsClampedDigitsAtItsSeat)
{
    View().m_wClockSeat = 1;
    const struct
    {
        UINT value;
        // These are cells, not digits: digit d is cell d - 1, and 0 is cell 9. So 7 is shown as 07
        // with cells 9 and 6, 20 has cells 1 and 9, and 150 is cut to 99 with cells 8 and 8.
        int tens, units;
    } cases[] = {{7, 9, 6}, {20, 1, 9}, {150, 8, 8}};
    for (const auto& k : cases) {
        View().m_nClockValue = k.value;
        const wintest::Capture c = PaintTable();
        const POINT at = View().m_ptTimer[1];
        EXPECT_PROBE(c, at.x + 10, at.y + 60, 212, 2, "dial pointing right, value " + std::to_string(k.value));
        // The digits start at (41, 44) within the dial and lie 22 px apart; 5 px more puts the
        // probe inside a digit.
        EXPECT_PROBE(c, at.x + 41 + 5, at.y + 44 + 5, 213, k.tens, "tens digit of " + std::to_string(k.value));
        EXPECT_PROBE(c, at.x + 41 + 22 + 5, at.y + 44 + 5, 213, k.units, "units digit of " + std::to_string(k.value));
    }
    // A clock seat outside the table draws nothing and does not read past the points.
    View().m_wClockSeat = 7;
    View().m_nClockValue = 9;
    const wintest::Capture c = PaintTable();
    const POINT at = View().m_ptTimer[1];
    EXPECT_NE(c.Pixel(at.x + 41 + 5, at.y + 44 + 5), Marker(213, 0)) << "clock drawn for seat 7";
}

TEST_F(CViewTest, SeatMarkersOnlyWithABanker)
{
    View().SetBankerChair(INVALID_CHAIR);
    wintest::Capture c = PaintTable();
    const POINT own = View().Layout().seatMarker[2].x == 0
                          ? POINT{}
                          : POINT{View().Layout().seatMarker[2].x, View().Layout().seatMarker[2].y};
    // None of the five cells may show at this spot, so a marker of the wrong kind is noticed as
    // well.
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_NE(c.Pixel(own.x + 5, own.y + 5), Marker(171, cell)) << "marker drawn without a banker";
    View().SetBankerChair(2);  // the own chair is the banker: 庄
    c = PaintTable();
    EXPECT_PROBE(c, own.x + 5, own.y + 5, 171, 4, "banker marker at the own seat");
}

// ---- the own hand ----

TEST_F(CViewTest, HoveredTileRisesAndClickDiscardsTheTileUnderTheCursor)
{
    CHandControl& hand = View().ownHand;
    hand.hoverEnabled = 1;
    const BYTE tiles[13] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14};
    // The last argument is the current tile, which stands apart from the 13 held ones.
    ASSERT_TRUE(hand.SetTiles(tiles, 13, 0x25));
    const HWND view = View().GetSafeHwnd();
    m_log->Take();

    // Hovering tile 3 raises it to the control's top; its neighbour stays 5 px lower.
    const POINT p3 = HandPoint(3);
    HoverAt(p3.x, p3.y);
    // The rest depends on a real cursor position, so the test stops here if the view did not see
    // it.
    ASSERT_EQ(hand.GetHoverSlot(), 3) << "SetCursorPos under Xvfb: the view did not see the cursor";
    const wintest::Capture c = PaintTable();
    // Two pixels below the control's top a resting tile paints nothing, so one probe height tells
    // raised from resting.
    EXPECT_PROBE(c, p3.x, hand.GetTop() + 2, 160, Cell(0x04), "hovered tile raised");
    EXPECT_NE(c.Pixel(HandPoint(4).x, hand.GetTop() + 2), Marker(160, Cell(0x05))) << "unhovered tile raised";

    const struct
    {
        // The row has 18 slots of 42 px and fills from the right: 13 tiles take slots 5 to 17, and
        // slots 0 to 4 stay empty. The slots end at 18 x 42 = 756 and the current tile begins at
        // 764, so 760 falls between them.
        int dx, dy;  // from the control's corner
        bool posts;
        BYTE tile;
    } clicks[] = {
        {42 * 5 + 20, 30, true, 0x01},   // the first held tile
        {42 * 17 + 20, 30, true, 0x14},  // the last held tile
        {764 + 20, 30, true, 0x25},      // the current tile
        {760, 30, false, 0},             // the gap between row and current tile
        {42 * 8 + 20, 2, false, 0},      // the top strip
        {42 * 2 + 20, 30, false, 0},     // an empty slot
    };
    for (const auto& k : clicks) {
        const int x = hand.GetLeft() + k.dx;
        const int y = hand.GetTop() + k.dy;
        HoverAt(x, y);
        wintest::Click(view, x, y);
        const std::vector<DialogMessage> got = m_log->Take();
        if (k.posts) {
            ASSERT_EQ(got.size(), 1u) << "click at dx " << k.dx << ": got " << Describe(got);
            EXPECT_EQ(got[0].message, WM_TILE_DISCARD);
            // The tile code travels in wParam and again in the low byte of lParam.
            EXPECT_EQ(got[0].wParam, k.tile) << "got 0x" << std::hex << got[0].wParam;
            EXPECT_EQ(static_cast<BYTE>(got[0].lParam), k.tile);
        } else {
            EXPECT_TRUE(got.empty()) << "click at dx " << k.dx << " dy " << k.dy << ": got " << Describe(got)
                                     << ", expected nothing";
        }
    }
}

TEST_F(CViewTest, ShrinkingHandDropsAHoverBeyondTheCount)
{
    CHandControl& hand = View().ownHand;
    hand.hoverEnabled = 1;
    const BYTE tiles[13] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14};
    hand.SetTiles(tiles, 13, 0);
    const POINT last = HandPoint(12);
    HoverAt(last.x, last.y);
    ASSERT_EQ(hand.GetHoverSlot(), 12);
    m_log->Take();
    // The hover stood on index 12. With 10 tiles the last index is 9, so the hover now names an
    // empty slot.
    hand.SetTiles(tiles, 10, 0);  // a meld took three tiles
    EXPECT_EQ(hand.GetHoverTile(), 0) << "got a hover on a slot that holds no tile";
    // Before the cursor moves again, a click must not discard the stale slot's tile.
    ::SendMessageA(View().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(last.x, last.y));
    // The button press was sent without moving the cursor, so no mouse move has refreshed the
    // hover; the shrunken hand has to reject the old slot by itself.
    const std::vector<DialogMessage> got = m_log->Take();
    EXPECT_TRUE(got.empty()) << "got " << Describe(got) << ", expected no discard";
}

TEST_F(CViewTest, WatcherWithoutLookOnSeesBacks)
{
    // The frame's test table lets watchers look only when the script says so: play as a watcher.
    m_log.reset();
    // The table is rebuilt because the script fixes who is watching. The log is released first and
    // not made again, so m_log must not be used below.
    m_table.reset();
    m_table = std::make_unique<CRunningTable>(
        "genre 1\nwatch-allowed off\nme 2 watching\nplayer 0 male 1 0 a\nplayer 1 male 2 0 b\n"
        "player 2 male 3 0 c\nplayer 3 male 4 0 d\n");
    ASSERT_TRUE(m_table->IsRunning());
    const BYTE tiles[3] = {0x01, 0x02, 0x03};
    View().ownHand.SetTiles(tiles, 3, 0);
    const wintest::Capture c = PaintTable();
    const POINT p = HandPoint(0);
    // Cell 0 is the tile back; a seat that may look would show Cell(0x01) here.
    EXPECT_PROBE(c, p.x, p.y, 160, 0, "a watcher's view of the own hand");
}

// ---- chow choice ----

TEST_F(CViewTest, ChowChoiceRaisesThePartnerAndSendsTheChosenChow)
{
    CHandControl& hand = View().ownHand;
    hand.hoverEnabled = 1;
    // With 0x05 claimed, 3-4, 4-6 and 6-7 each make a chow, while 0x09 and 0x11 fit none.
    const BYTE tiles[6] = {0x03, 0x04, 0x06, 0x07, 0x09, 0x11};
    hand.SetTiles(tiles, 6, 0);
    CControlDlg& panel = View().actionPanel;
    // Each mask bit stands for one chow: 1 is 5-6-7, 2 is 4-5-6 and 4 is 3-4-5. Two bits at once
    // leave the choice to the hand.
    panel.ShowActions(0x05, 1 | 2, nullptr);
    m_log->Take();
    wintest::PressButton(wintest::Child(panel.GetSafeHwnd(), IDC_PANEL_CHOW));
    EXPECT_TRUE(m_log->Take().empty()) << "two chows offered: the choice goes to the hand";
    const CChowChoice& choice = Dialog().ChowChoice();
    ASSERT_TRUE(choice.IsOpen());
    // Two held tiles for each offered chow: 7 and 6 for bit 1, then 4 and 6 for bit 2.
    const BYTE expected[4] = {0x07, 0x06, 0x04, 0x06};
    EXPECT_EQ(std::memcmp(choice.Candidates(), expected, 4), 0);

    // Hovering characters 3 raises characters 4 (the chow 3-4-5).
    HoverAt(HandPoint(0).x, HandPoint(0).y);
    const wintest::Capture c = PaintTable();
    EXPECT_PROBE(c, HandPoint(1).x, hand.GetTop() + 2, 160, Cell(0x04), "partner of the hovered tile");
    EXPECT_NE(c.Pixel(HandPoint(2).x, hand.GetTop() + 2), Marker(160, Cell(0x06))) << "characters 6 raised";

    const struct
    {
        WORD slot;
        // The bit expected for the tile clicked: 0x04 gives 4-5-6, 0x03 gives 3-4-5 and 0x07 gives
        // 5-6-7. A 0 stands for no message, since 0x09 makes no chow with 0x05.
        int action;
    } clicks[] = {{1, 2}, {0, 4}, {3, 1}, {4, 0}};
    for (const auto& k : clicks) {
        // A chosen chow ends the choice: each click starts from a fresh offer.
        panel.ShowActions(0x05, 1 | 2, nullptr);
        wintest::PressButton(wintest::Child(panel.GetSafeHwnd(), IDC_PANEL_CHOW));
        ASSERT_TRUE(Dialog().ChowChoice().IsOpen()) << "slot " << k.slot;
        m_log->Take();
        const POINT p = HandPoint(k.slot);
        HoverAt(p.x, p.y);
        wintest::Click(View().GetSafeHwnd(), p.x, p.y);
        const std::vector<DialogMessage> got = m_log->Take();
        if (k.action == 0) {
            EXPECT_TRUE(got.empty()) << "characters 9: got " << Describe(got);
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << "slot " << k.slot << ": got " << Describe(got);
        EXPECT_EQ(got[0].message, WM_TILE_ACTION);
        EXPECT_EQ(static_cast<int>(got[0].wParam), k.action) << "slot " << k.slot;
        // lParam carries the claimed tile, not the clicked one.
        EXPECT_EQ(got[0].lParam, 0x05);
    }
}

TEST_F(CViewTest, SingleChowIsSentAtOnce)
{
    CControlDlg& panel = View().actionPanel;
    // A single bit leaves nothing to choose, so the press itself sends the action.
    panel.ShowActions(0x05, 4, nullptr);
    m_log->Take();
    wintest::PressButton(wintest::Child(panel.GetSafeHwnd(), IDC_PANEL_CHOW));
    const std::vector<DialogMessage> got = m_log->Take();
    ASSERT_EQ(got.size(), 1u) << "got " << Describe(got);
    EXPECT_EQ(got[0].message, WM_TILE_ACTION);
    EXPECT_EQ(got[0].wParam, 4u);
    EXPECT_EQ(got[0].lParam, 0x05);
    EXPECT_FALSE(Dialog().ChowChoice().IsOpen()) << "one chow leaves the choice flag clear";
}

// ---- the action panel ----

TEST_F(CViewTest, PanelShowsExactlyTheOfferedButtonsAndEachPressSendsOneAction)
{
    CControlDlg& panel = View().actionPanel;
    const HWND p = panel.GetSafeHwnd();
    const BYTE kong[4] = {0x07, 0, 0, 0};
    const struct
    {
        const char* what;
        BYTE mask;
        const BYTE* kong;
        bool chow, pung, kongOn, win;
        int press;  // button pressed
        WPARAM action;
        // A kong sends the tile from its list, 0x07, not the offered 0x05; win and pass send tile
        // 0. A kong list enables its button even with mask 0. In the last case chow and pung are
        // on offer, yet pass still sends action 0.
        LPARAM tile;
    } cases[] = {
        {"pung", 8, nullptr, false, true, false, false, IDC_PANEL_PUNG, 8, 0x05},
        {"kong by mask", 16, kong, false, false, true, false, IDC_PANEL_KONG, 16, 0x07},
        {"kong tile only", 0, kong, false, false, true, false, IDC_PANEL_KONG, 16, 0x07},
        {"win", 32 | 8, nullptr, false, true, false, true, IDC_PANEL_WIN, 32, 0},
        {"pass", 2 | 8, nullptr, true, true, false, false, IDC_PANEL_PASS, 0, 0},
    };
    for (const auto& k : cases) {
        panel.ShowActions(0x05, k.mask, k.kong);
        EXPECT_TRUE(wintest::IsShown(p)) << k.what;
        EXPECT_EQ(wintest::IsEnabled(wintest::Child(p, IDC_PANEL_CHOW)), k.chow) << k.what;
        EXPECT_EQ(wintest::IsEnabled(wintest::Child(p, IDC_PANEL_PUNG)), k.pung) << k.what;
        EXPECT_EQ(wintest::IsEnabled(wintest::Child(p, IDC_PANEL_KONG)), k.kongOn) << k.what;
        EXPECT_EQ(wintest::IsEnabled(wintest::Child(p, IDC_PANEL_WIN)), k.win) << k.what;
        EXPECT_TRUE(wintest::IsEnabled(wintest::Child(p, IDC_PANEL_PASS))) << k.what;
        m_log->Take();
        wintest::PressButton(wintest::Child(p, k.press));
        const std::vector<DialogMessage> got = m_log->Take();
        // One showing yields one action: every button is disabled by the press.
        for (int id : {IDC_PANEL_CHOW, IDC_PANEL_PUNG, IDC_PANEL_KONG, IDC_PANEL_WIN, IDC_PANEL_PASS})
            EXPECT_FALSE(wintest::IsEnabled(wintest::Child(p, id))) << k.what << ": button " << id << " still enabled";
        ASSERT_EQ(got.size(), 1u) << k.what << ": got " << Describe(got);
        EXPECT_EQ(got[0].message, WM_TILE_ACTION) << k.what;
        EXPECT_EQ(got[0].wParam, k.action) << k.what;
        EXPECT_EQ(got[0].lParam, k.tile) << k.what;
    }
}

TEST_F(CViewTest, ListenButtonLiesInsideThePanelAndArmsListening)
{
    CControlDlg& panel = View().actionPanel;
    panel.EnableButtons(0);
    panel.ShowWindow(SW_SHOW);
    const HWND listen = wintest::Child(panel.GetSafeHwnd(), IDC_PANEL_LISTEN);
    ASSERT_TRUE(wintest::IsShown(listen));
    RECT r = wintest::WindowRect(listen);
    // Screen coordinates until ScreenToClient converts them, because the panel's size and region
    // are measured from the panel's own corner.
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ScreenToClient(panel.GetSafeHwnd(), &centre);
    EXPECT_GE(centre.x, 0);
    EXPECT_LT(centre.x, panel.GetWidth());
    EXPECT_LT(centre.y, panel.GetHeight()) << "listen button below the panel's picture";
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // Its ERROR result means that the window has no region set.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(panel.GetSafeHwnd(), region), ERROR) << "the panel has no picture region";
    EXPECT_TRUE(::PtInRegion(region, centre.x, centre.y))
        << "listen button centre (" << centre.x << ", " << centre.y << ") outside the panel's shape";
    ::DeleteObject(region);
    EXPECT_FALSE(Dialog().IsListenArmed());
    wintest::PressButton(listen);
    wintest::PumpMessages(20);
    EXPECT_TRUE(Dialog().IsListenArmed());
    EXPECT_FALSE(wintest::IsShown(panel.GetSafeHwnd())) << "the panel stays after listen";
}

// ---- the view's buttons ----

TEST_F(CViewTest, StartAndAutoPlayButtonsSendTheirMessages)
{
    const struct
    {
        CSkinButton* button;
        UINT message;
        WPARAM wParam;
    } cases[] = {{&View().startButton, WM_TILE_START, 0},
                 {&View().autoButton, WM_TILE_AUTOPLAY, 1},
                 {&View().autoCancelButton, WM_TILE_AUTOPLAY, 0}};
    // A disabled button would take no press, so the cancel button is enabled before its turn
    // comes.
    View().autoCancelButton.EnableWindow(TRUE);
    for (const auto& k : cases) {
        k.button->ShowWindow(SW_SHOW);
        m_log->Take();
        wintest::PressButton(k.button->GetSafeHwnd());
        const std::vector<DialogMessage> got = m_log->Take();
        ASSERT_EQ(got.size(), 1u) << "got " << Describe(got);
        EXPECT_EQ(got[0].message, k.message);
        EXPECT_EQ(got[0].wParam, k.wParam);
    }
    // TRUE stands for auto-play running: the button that starts it is locked and the one that
    // cancels it is open.
    View().EnableAutoPlayButtons(TRUE);
    EXPECT_FALSE(wintest::IsEnabled(View().autoButton.GetSafeHwnd()));
    EXPECT_TRUE(wintest::IsEnabled(View().autoCancelButton.GetSafeHwnd()));
}

// ---- the result window ----

namespace {

// A win by chair 2 with one fan and with scores of both signs. The winning tile is in wire form:
// 0x15 is painted as display tile 0x05. Fields not set here are zero.
tagTileRoundResult WonResult()
{
    tagTileRoundResult r{};
    r.endKind = TILE_END_WON;
    r.winningTile = 0x15;
    r.winner[2] = 1;
    r.scores[2].fanFlags[14] = 1;
    r.scores[2].fanMultipliers[14] = 1;
    r.finalScore[0] = -5;
    r.finalScore[2] = 12;
    return r;
}

// Pixels of `colour` in the window's client rectangle `area`, read back from the screen.
int CountOnScreen(HWND window, const RECT& area, uint32_t colour)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wintest::PumpMessages(30);
    return wintest::Capture::FromWindow(window).Count(area, colour);
}

}  // namespace

TEST_F(CViewTest, ResultWindowShowsTheRoundAndCountsDownFrom20)
{
    CScoreListDlg& result = View().resultWindow;
    const HWND w = result.GetSafeHwnd();
    EXPECT_FALSE(wintest::IsShown(w));
    result.SetResult(WonResult(), &Dialog(), 0);
    EXPECT_TRUE(wintest::IsShown(w));
    // The winning tile at (55, 76) and black text on the score lines.
    ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    wintest::PumpMessages(30);
    const wintest::Capture shot = wintest::Capture::FromWindow(w);
    EXPECT_EQ(shot.Pixel(60, 80), Marker(156, Cell(0x05))) << "winning tile: got " << Hex(shot.Pixel(60, 80));
    EXPECT_GT(shot.Count(RECT{300, 373, 360, 433}, 0x000000), 10) << "no signed scores written";
    EXPECT_GT(shot.Count(RECT{35, 182, 335, 198}, 0x000000), 10) << "no fan line written";

    // Ticks are sent by hand, so the run does not take twenty seconds. There are 21: the first
    // writes 20, and the last writes 0, hides the window and sets the count back to 20.
    for (int shown = 20; shown >= 0; --shown) {
        ASSERT_TRUE(wintest::IsShown(w)) << "hidden before showing " << shown;
        ::SendMessageA(w, WM_TIMER, IDT_RESULT_COUNTDOWN, 0);
        EXPECT_EQ(wintest::WindowText(wintest::Child(w, IDC_RESULT_COUNTDOWN)), std::to_string(shown));
    }
    EXPECT_FALSE(wintest::IsShown(w)) << "still shown after the tick that showed 0";
    EXPECT_EQ(result.GetCountdown(), 20);
}

TEST_F(CViewTest, ResultWindowCloseButtonHidesAndTheCountGoesOn)
{
    CScoreListDlg& result = View().resultWindow;
    const HWND w = result.GetSafeHwnd();
    result.SetResult(WonResult(), &Dialog(), 0);
    for (int i = 0; i < 8; ++i)
        ::SendMessageA(w, WM_TIMER, IDT_RESULT_COUNTDOWN, 0);
    EXPECT_EQ(result.GetCountdown(), 12);
    wintest::PressButton(wintest::Child(w, IDC_RESULT_CLOSE));
    EXPECT_FALSE(wintest::IsShown(w));
    // The window was closed by its button and not by the count running out, so nothing has reset
    // the count: after eight ticks, 20 - 8 = 12, the new result goes on from 12.
    result.SetResult(WonResult(), &Dialog(), 0);
    EXPECT_EQ(result.GetCountdown(), 12) << "a new result restarts a running count";
}

TEST_F(CViewTest, DrawnAndAbandonedRoundsShowTheirLineInYellow)
{
    CScoreListDlg& result = View().resultWindow;
    const HWND w = result.GetSafeHwnd();
    const struct
    {
        uint8_t kind;
        RECT area;
    } cases[] = {{TILE_END_DRAWN, RECT{160, 195, 260, 240}}, {TILE_END_LEFT, RECT{130, 195, 300, 240}}};
    for (const auto& k : cases) {
        tagTileRoundResult r{};
        r.endKind = k.kind;
        result.SetResult(r, &Dialog(), 1);
        // GDI+ under Wine does not follow the prefix's font substitutes: the line falls back to
        // an installed CJK family instead of disappearing.
        EXPECT_GT(CountOnScreen(w, k.area, 0xFFFF11), 20) << "end kind " << int{k.kind} << ": no yellow line";
        // After a win this same rectangle holds black score text, so finding none shows that the
        // scores were skipped.
        EXPECT_EQ(CountOnScreen(w, RECT{300, 373, 360, 433}, 0x000000), 0)
            << "scores shown for end kind " << int{k.kind};
    }
}

TEST_F(CViewTest, ResultWindowDragsByItsTopStrip)
{
    CScoreListDlg& result = View().resultWindow;
    const HWND w = result.GetSafeHwnd();
    result.SetResult(WonResult(), &Dialog(), 0);
    // A click in the top 35 pixels posts a caption press; we catch it before it starts a drag loop.
    const struct
    {
        int y;
        bool drags;
    } cases[] = {{30, true}, {40, false}};
    for (const auto& k : cases) {
        // Drains what is still waiting, so that the peek below finds nothing but the message of
        // this click.
        wintest::PumpMessages(10);
        ::SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, k.y));
        MSG msg;
        // PM_REMOVE takes the caption press out before it is dispatched; otherwise the system
        // would enter its move loop and wait for the button to be released.
        const bool posted = ::PeekMessageA(&msg, w, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) != 0;
        EXPECT_EQ(posted, k.drags) << "click " << k.y << " px below the top";
        if (posted) {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTCAPTION));
        }
    }
}

// ---- drawing guards ----

TEST_F(CViewTest, CodesWithoutACellDrawNothing)
{
    // 0x0A (characters 10) would be bamboo 1's cell, 0x38 flower 1's, 0x4F past the strip.
    const BYTE bad[3] = {0x0A, 0x38, 0x4F};
    View().discards[2].SetTiles(bad, 3);
    View().SetOwnHand({});
    const wintest::Capture c = PaintTable();
    const CDiscardTiles& d = View().discards[2];
    for (int j = 0; j < 3; ++j) {
        // Own discards start 286 px left of the anchor and step by 26, so this visits the three
        // places where the bad codes would have been drawn.
        const uint32_t got = c.Pixel(d.x - 286 + 26 * j + 3, d.y + 3);
        for (int cell = 0; cell < 43; ++cell)
            EXPECT_NE(got, Marker(156, cell))
                << "code 0x" << std::hex << int{bad[j]} << " drew cell " << std::dec << cell;
    }
    // The strip's own draw refuses them too.
    HDC memory = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // A negative height makes the bitmap top-down, so its row 0 is the top row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -40, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // A new DIB section starts filled with zeros; the count of 40 x 40 = 1600 untouched pixels
    // relies on that.
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The old bitmap is kept to be selected back, because a bitmap should not be deleted while a
    // device context holds it.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC dc;
    dc.Attach(memory);
    for (BYTE code : bad)
        theTileResources.m_stripBottom.DrawTile(&dc, code, 0, 0);
    const wintest::Capture drawn = wintest::Capture::FromDC(memory, 0, 0, 40, 40);
    EXPECT_EQ(drawn.Count(RECT{0, 0, 40, 40}, 0), 1600) << "a code outside the strip was drawn";
    // Without Detach the CDC destructor would delete the handle again after DeleteDC.
    dc.Detach();
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

TEST_F(CViewTest, KeyedDrawCutsEveryBlitToItsPicture)
{
    CSkinImage& strip = theTileResources.m_stripBottom.m_image;
    ASSERT_FALSE(strip.IsNull());
    HDC memory = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The bitmap is larger than the 26 x 36 cell asked for, so anything drawn beyond the cell
    // would show too.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 60, -60, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC dc;
    dc.Attach(memory);
    // A cell asked for 5 px before the picture's right edge: only those 5 columns are drawn.
    strip.AlphaDrawImage(&dc, 0, 0, 26, 36, strip.GetWidth() - 5, 0, RGB(255, 0, 255));
    const wintest::Capture drawn = wintest::Capture::FromDC(memory, 0, 0, 60, 60);
    // The picture's last 5 columns belong to cell 42, so 5 x 36 = 180 pixels carry its marker. The
    // other 21 columns asked for lie past the edge and must leave the bitmap at zero.
    EXPECT_EQ(drawn.Count(RECT{0, 0, 5, 36}, Marker(156, 42)), 5 * 36);
    EXPECT_EQ(drawn.Count(RECT{5, 0, 60, 60}, 0), 55 * 60) << "drawn past the picture";
    dc.Detach();
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

// ---- clicks that must be ignored, right click, score history ----

TEST_F(CViewTest, ClicksIgnoredDuringAutoPlayAndAfterListenDeclared)
{
    CHandControl& hand = View().ownHand;
    hand.hoverEnabled = 1;
    const BYTE tiles[3] = {0x01, 0x02, 0x03};
    hand.SetTiles(tiles, 3, 0);
    const POINT p = HandPoint(1);
    const struct
    {
        const char* what;
        bool autoPlay, listenDeclared;
        // The normal case comes first and proves that the click position works, so the two zeros
        // after it can only come from the states set.
        size_t posted;
    } cases[] = {{"normal play", false, false, 1}, {"auto-play", true, false, 0}, {"listen declared", false, true, 0}};
    for (const auto& k : cases) {
        ::SendMessageA(Dialog().GetSafeHwnd(), WM_TILE_AUTOPLAY, k.autoPlay ? 1 : 0, 0);
        View().ownListenDeclared = k.listenDeclared ? 1 : 0;
        // Emptied after the set-up, so nothing logged while switching the states counts as a
        // result of the click.
        m_log->Take();
        HoverAt(p.x, p.y);
        wintest::Click(View().GetSafeHwnd(), p.x, p.y);
        const std::vector<DialogMessage> got = m_log->Take();
        EXPECT_EQ(got.size(), k.posted) << k.what << ": got " << Describe(got);
    }
}

TEST_F(CViewTest, RightClickDisarmsListenUnlessDeclared)
{
    const struct
    {
        BYTE declared;
        bool stillArmed;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& k : cases) {
        // Armed anew for each case, since the first one ends with listening disarmed.
        Dialog().SetListenArmed(true);
        View().ownListenDeclared = k.declared;
        wintest::RightClick(View().GetSafeHwnd(), 300, 300);
        wintest::PumpMessages(30);
        EXPECT_EQ(Dialog().IsListenArmed(), k.stillArmed) << "declared " << int{k.declared};
    }
}

TEST_F(CViewTest, NewOccupantClearsTheScoreHistory)
{
    PaintTable();  // the paint learns who sits where
    // Added twice, these give chair 0 a total of 3 + 3 = 6 while its last score stays 3.
    const long scores[4] = {3, -1, -1, -1};
    View().AddRoundScores(scores);
    View().AddRoundScores(scores);
    PaintTable();
    EXPECT_EQ(View().TotalScores()[0], 6) << "the same players keep their history";
    EXPECT_EQ(View().LastScores()[0], 3);
    // One seat changing hands must clear the totals and last scores of all four chairs, not just
    // those of chair 1.
    Dialog().InjectUserLeft(1);
    tagUserData newcomer{};
    newcomer.dwUserID = 2001;
    newcomer.wChairID = 1;
    newcomer.cbGender = 1;
    lstrcpynA(newcomer.szName, "新人", sizeof newcomer.szName);
    Dialog().InjectUserEnter(newcomer, false);
    wintest::PumpMessages(20);
    // Painting is what notices the new occupant, so without this paint the old totals could still
    // be there.
    PaintTable();
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(View().TotalScores()[chair], 0) << "chair " << chair << " total after a seat changed hands";
        EXPECT_EQ(View().LastScores()[chair], 0) << "chair " << chair;
    }
}
