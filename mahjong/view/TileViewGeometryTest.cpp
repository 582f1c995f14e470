/*
 * Checks the table's drawing geometry against worked pixel values, with no window needed, because
 * the functions under test return plain lists and points. Most tile tests fix an anchor, ask for
 * the placements of one direction and compare picture, code and corner. List order counts as well
 * as position, since it is the order in which the pictures are painted. The layout tests compute
 * anchors per view seat, and the fit test turns each seat into a direction and feeds its anchors
 * back into the placement functions. The tests share no state and can run in any order.
 */
#include "TileViewGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace tileview;

namespace {

// Failure text for placement lists: GoogleTest has no printer for Placement and would show raw
// bytes. Each entry reads {picture code x,y} in decimal, because std::to_string promotes the
// uint8_t code to int instead of treating it as a character.
std::string Describe(const Placements& p)
{
    std::string s;
    for (const Placement& e : p)
        s += "{" + std::to_string(e.picture) + " " + std::to_string(e.code) + " " + std::to_string(e.x) + "," +
             std::to_string(e.y) + "} ";
    return s;
}

}  // namespace

// ---- walls ----

struct WallCase
{
    // Counts are in tiles, two to a stack, so full 36 means 18 stacks. An odd head or tail leaves
    // a half-taken stack, drawn as a single.
    int direction, full, head, tail;
};

TEST(TileWallGeometry, StacksAndSinglesByDirection)
{
    const int x = 100, y = 200;
    const WallCase cases[] = {
        // Head 3 at the anchor end of a right wall: a single at stack 1, then stacks 2..17.
        {0, 36, 3, 0},
        // A left wall measures from its tail: tail 1 leaves a single at stack 0, head 2 drops stack 17.
        {2, 36, 2, 1},
        // Top wall: head at the anchor, tail 3 at the far end leaves a single at stack 16.
        {3, 36, 0, 3},
        // Own wall: a = tail, b = head.
        {1, 36, 1, 0},
    };
    for (const WallCase& c : cases) {
        const Placements got = WallPlacements(c.direction, x, y, c.full, c.head, c.tail);
        // a is what was taken at the anchor end and b at the far end. Directions 0 and 3 start
        // from the head, 1 and 2 from the tail.
        const int a = (c.direction == 0 || c.direction == 3) ? c.head : c.tail;
        const int b = (c.direction == 0 || c.direction == 3) ? c.tail : c.head;
        // Rounding a up and full - b down leaves out the half-taken stacks, which are then added
        // back as singles. For head 3 on the right wall: 36 / 2 - 4 / 2 = 16 stacks, plus one
        // single, makes 17. The cases must leave tiles on the wall: with more taken than present
        // this count goes negative and the size_t cast wraps.
        const int stacks = (c.full - b) / 2 - (a + 1) / 2;
        const size_t want = static_cast<size_t>(stacks + (a % 2) + (b % 2));
        EXPECT_EQ(got.size(), want) << "direction " << c.direction << ": got " << Describe(got);
    }
    // The single and first stack of the right wall at head 3.
    const Placements right = WallPlacements(0, x, y, 36, 3, 0);
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(right.size(), 17u);
    // Right-wall stacks are 13 px apart going down. The single at stack 1 sits at 13 + 9 = 22, the
    // extra 9 px putting it at the height of the lower tile. The extra parentheses keep the macro
    // from splitting the braces at their commas.
    EXPECT_EQ(right[0], (Placement{kWallUpright, 0, x, y + 22}));
    EXPECT_EQ(right[1], (Placement{kWallStackUpright, 0, x, y + 26}));
    EXPECT_EQ(right.back(), (Placement{kWallStackUpright, 0, x, y + 13 * 17}));
    // The top wall's far single.
    const Placements top = WallPlacements(3, x, y, 36, 0, 3);
    ASSERT_EQ(top.size(), 17u);
    EXPECT_EQ(top.front(), (Placement{kWallStackLong, 0, x, y}));
    // Top-wall stacks are 17 px apart, so stack 16 is at x + 272. A lone lying tile is drawn 11 px
    // lower than a whole stack.
    EXPECT_EQ(top.back(), (Placement{kWallLong, 0, x + 17 * 16, y + 11}));
    // The own wall takes its tail at the anchor end.
    const Placements own = WallPlacements(1, x, y, 36, 0, 1);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front(), (Placement{kWallLong, 0, x, y + 11}));
}

TEST(TileWallGeometry, EmptyWhenNothingRemainsOrDirectionIsBad)
{
    // Taking 20 and 16 uses up exactly 36 tiles. The next case takes 40 of 36 and must also come
    // out empty, not negative.
    EXPECT_TRUE(WallPlacements(0, 0, 0, 36, 20, 16).empty());
    EXPECT_TRUE(WallPlacements(1, 0, 0, 36, 30, 10).empty());
    EXPECT_TRUE(WallPlacements(0, 0, 0, 0, 0, 0).empty());
    EXPECT_TRUE(WallPlacements(4, 0, 0, 36, 0, 0).empty());
    EXPECT_TRUE(WallPlacements(-1, 0, 0, 36, 0, 0).empty());
    // An untouched wall is the control case: 36 tiles give 18 stacks and no singles.
    EXPECT_EQ(WallPlacements(2, 0, 0, 36, 0, 0).size(), 18u);
}

// ---- melds ----

struct MeldCase
{
    int direction, claimed;
    Placements expected;  // t2, t1, t0 (direction 2: t0, t1, t2)
};

TEST(TileMeldGeometry, ClaimedTileTurnedPerDirection)
{
    const uint8_t tiles[4] = {0x01, 0x02, 0x03, 0x04};
    const int x = 300, y = 300;
    // An upright tile takes 21 px along the meld in directions 0 and 2 and 26 px in directions 1
    // and 3; a turned one takes 25 or 33. So a turned tile shifts those placed after it: in
    // direction 0 with claimed 2, the tiles fall at 0, 25 and 25 + 21 = 46. Claimed position 1
    // turns nothing, and the turned tile uses another direction's strip.
    const MeldCase cases[] = {
        {0, 1, {{158, 3, x + 19, y}, {158, 2, x + 19, y + 21}, {158, 1, x + 19, y + 42}}},
        {0, 2, {{159, 3, x + 26, y}, {158, 2, x + 19, y + 25}, {158, 1, x + 19, y + 46}}},
        {0, 0, {{158, 3, x + 19, y}, {158, 2, x + 19, y + 21}, {156, 1, x + 26, y + 42}}},
        {1, 1, {{156, 3, x - 26, y + 17}, {156, 2, x - 52, y + 17}, {156, 1, x - 78, y + 17}}},
        {1, 2, {{157, 3, x - 33, y + 21}, {156, 2, x - 59, y + 17}, {156, 1, x - 85, y + 17}}},
        {1, 0, {{156, 3, x - 26, y + 17}, {156, 2, x - 52, y + 17}, {158, 1, x - 85, y + 21}}},
        {3, 1, {{159, 3, x, y - 25}, {159, 2, x + 26, y - 25}, {159, 1, x + 52, y - 25}}},
        {3, 2, {{158, 3, x, y - 25}, {159, 2, x + 33, y - 25}, {159, 1, x + 59, y - 25}}},
        {3, 0, {{159, 3, x, y - 25}, {159, 2, x + 26, y - 25}, {157, 1, x + 52, y - 25}}},
        {2, 1, {{157, 1, x - 52, y - 63}, {157, 2, x - 52, y - 42}, {157, 3, x - 52, y - 21}}},
        {2, 0, {{156, 1, x - 52, y - 67}, {157, 2, x - 52, y - 42}, {157, 3, x - 52, y - 21}}},
        {2, 2, {{157, 1, x - 52, y - 67}, {157, 2, x - 52, y - 46}, {156, 3, x - 52, y - 25}}},
        // Any other claimed position draws all upright.
        {0, 7, {{158, 3, x + 19, y}, {158, 2, x + 19, y + 21}, {158, 1, x + 19, y + 42}}},
    };
    for (const MeldCase& c : cases) {
        const Placements got = MeldPlacements(c.direction, x, y, true, c.claimed, tiles, 3);
        EXPECT_EQ(got, c.expected) << "direction " << c.direction << " claimed " << c.claimed << ": got "
                                   << Describe(got) << ", expected " << Describe(c.expected);
    }
}

TEST(TileMeldGeometry, KongTopsMiddleTileAndBacksHideFaces)
{
    const uint8_t tiles[4] = {0x05, 0x05, 0x05, 0x05};
    for (int direction = 0; direction < 4; ++direction) {
        const Placements got = MeldPlacements(direction, 200, 200, true, 1, tiles, 4);
        ASSERT_EQ(got.size(), 4u) << "direction " << direction;
        EXPECT_EQ(got[3].x, got[1].x) << "direction " << direction;
        // The fourth tile comes last in the list, so it is painted over the middle tile, 12 px
        // higher, in every direction.
        EXPECT_EQ(got[3].y, got[1].y - 12) << "direction " << direction << ": got " << Describe(got);
        // With faces hidden the tile codes must not reach the placements; code 0 is the back cell.
        const Placements backs = MeldPlacements(direction, 200, 200, false, 1, tiles, 4);
        ASSERT_EQ(backs.size(), 4u);
        EXPECT_TRUE(std::all_of(backs.begin(), backs.end(), [](const Placement& p) { return p.code == 0; }))
            << "got " << Describe(backs);
    }
    EXPECT_TRUE(MeldPlacements(0, 0, 0, true, 1, tiles, 0).empty());
    EXPECT_TRUE(MeldPlacements(5, 0, 0, true, 1, tiles, 3).empty());
}

// ---- hidden hands, discards, shown hands ----

TEST(TileHiddenHandGeometry, BacksPerDirection)
{
    // The own direction has no hidden hand, even with a count and a drawn tile.
    EXPECT_TRUE(HiddenHandPlacements(1, 0, 0, 13, true).empty());
    const Placements top = HiddenHandPlacements(3, 10, 20, 13, true);
    ASSERT_EQ(top.size(), 14u);
    // For the top seat the drawn tile comes first, at the anchor itself. The row starts 40 px
    // further on and steps by 26, so the 13th tile is at 10 + 40 + 312 = 362.
    EXPECT_EQ(top[0], (Placement{kBackTop, 0, 10, 20}));
    EXPECT_EQ(top[1], (Placement{kBackTop, 0, 50, 20}));
    EXPECT_EQ(top[13], (Placement{kBackTop, 0, 10 + 40 + 26 * 12, 20}));
    // Without a drawn tile its place stays free: the row still starts 40 px below the anchor, at
    // 60, so the hand does not jump when a tile is drawn.
    const Placements right = HiddenHandPlacements(0, 10, 20, 2, false);
    EXPECT_EQ(right, (Placements{{kBackRight, 0, 10, 60}, {kBackRight, 0, 10, 86}}));
    // The left hand has its drawn tile last, nearest the anchor at 500 - 49 = 451. The row above
    // it steps by 23 px.
    const Placements left = HiddenHandPlacements(2, 10, 500, 2, true);
    EXPECT_EQ(left, (Placements{
                        {kBackLeft, 0, 10, 500 - 23 * 5}, {kBackLeft, 0, 10, 500 - 23 * 4}, {kBackLeft, 0, 10, 451}}));
}

TEST(TileDiscardGeometry, RowsAndColumnsPerDirection)
{
    // Codes cycle through 1 to 9, which all have a strip cell, so none is left out of the drawing.
    uint8_t tiles[22];
    for (int i = 0; i < 22; ++i)
        tiles[i] = static_cast<uint8_t>(1 + i % 9);
    struct Case
    {
        int direction;
        // A line holds 11 tiles, so tile 11 is the first of the second line. It shares one
        // coordinate with tile 0 and differs in the other by the line pitch: 33 px in directions 0
        // and 2, 26 in direction 1, 25 in direction 3.
        Point first, twelfth;  // tile 0 and tile 11
    } cases[] = {
        {0, {500 + 0, 400 + 210}, {500 + 33, 400 + 210}},
        {1, {500 - 286, 400}, {500 - 286, 426}},
        {2, {500 - 33, 400 - 231}, {500 - 66, 400 - 231}},
        {3, {500 + 286, 400 - 36}, {500 + 286, 400 - 61}},
    };
    for (const Case& c : cases) {
        const Placements got = DiscardPlacements(c.direction, 500, 400, tiles, 12);
        ASSERT_EQ(got.size(), 12u);
        // Looks a tile up by its age, whatever the drawing order. The 11 is the last index of the
        // 12 tiles asked for, so both numbers must change together.
        auto find = [&](int j) {
            // Directions 0 and 3 draw the newest first.
            const bool newestFirst = c.direction == 0 || c.direction == 3;
            return got[newestFirst ? 11 - j : j];
        };
        EXPECT_EQ(find(0).x, c.first.x) << "direction " << c.direction;
        EXPECT_EQ(find(0).y, c.first.y) << "direction " << c.direction;
        EXPECT_EQ(find(11).x, c.twelfth.x) << "direction " << c.direction;
        EXPECT_EQ(find(11).y, c.twelfth.y) << "direction " << c.direction;
        EXPECT_EQ(find(0).picture, StripOfDirection(c.direction));
    }
    // The count is capped at 22 before the tiles are read; the array holds no more than that.
    EXPECT_EQ(DiscardPlacements(1, 0, 0, tiles, 40).size(), 22u);
}

TEST(TileShownHandGeometry, OrderAndPlacesPerDirection)
{
    const uint8_t tiles[3] = {0x01, 0x02, 0x03};
    // Directions 0 and 3 list the last tile first, 1 and 2 the first tile first. Directions 1 and
    // 2 also end at the anchor, so their start depends on the count: in direction 1, three tiles
    // of 26 px start at 100 - 78 = 22.
    EXPECT_EQ(ShownHandPlacements(0, 100, 100, tiles, 3),
              (Placements{{158, 3, 67, 100}, {158, 2, 67, 121}, {158, 1, 67, 142}}));
    EXPECT_EQ(ShownHandPlacements(1, 100, 100, tiles, 3),
              (Placements{{156, 1, 22, 64}, {156, 2, 48, 64}, {156, 3, 74, 64}}));
    EXPECT_EQ(ShownHandPlacements(2, 100, 100, tiles, 3),
              (Placements{{157, 1, 100, 37}, {157, 2, 100, 58}, {157, 3, 100, 79}}));
    EXPECT_EQ(ShownHandPlacements(3, 100, 100, tiles, 3),
              (Placements{{159, 3, 100, 100}, {159, 2, 126, 100}, {159, 1, 152, 100}}));
}

TEST(TileStripCodes, OnlyCodesWithACellAreDrawn)
{
    const struct
    {
        uint8_t code;
        bool valid;
    } cases[] = {{0x00, true}, {0x01, true},  {0x09, true}, {0x0A, false}, {0x10, false}, {0x29, true},  {0x31, true},
                 {0x37, true}, {0x38, false}, {0x41, true}, {0x48, true},  {0x49, false}, {0x50, false}, {0xFF, false}};
    // The codes sit on both sides of the range ends, such as 0x09 and 0x0A. The int cast makes the
    // message show a number, since a uint8_t would print as a character.
    for (const auto& c : cases)
        EXPECT_EQ(IsStripCode(c.code), c.valid) << "code 0x" << std::hex << int{c.code};
}

// ---- own hand ----

TEST(TileHandGeometry, AnchorAlignment)
{
    EXPECT_EQ(HandLeft(500, 0, 7), 500);
    // Centring subtracts half the width, 806 / 2 = 403. Alignment 2 subtracts all of it: 900 - 806
    // = 94.
    EXPECT_EQ(HandLeft(500, 1, 7), 97);
    EXPECT_EQ(HandLeft(900, 2, 7), 94);
    EXPECT_EQ(HandLeft(500, 3, 7), 7);
    EXPECT_EQ(HandTop(700, 0, 7), 700);
    // Half of the height 65 rounds down to 32, giving 668.
    EXPECT_EQ(HandTop(700, 1, 7), 668);
    EXPECT_EQ(HandTop(700, 2, 7), 635);
    EXPECT_EQ(HandTop(700, -1, 7), 7);
}

TEST(TileHandGeometry, HitTest)
{
    const struct
    {
        int dx, dy, count;
        bool current;
        uint16_t slot;
    } cases[] = {
        {5, 30, 13, false, kNoSlot},  // slots 0-4 are empty with 13 tiles
        {5 * 42, 30, 13, false, 0},    {755, 30, 13, false, 12},
        {760, 30, 13, true, kNoSlot},  // the gap before the current tile
        {764, 30, 13, true, 18},       {764, 30, 13, false, kNoSlot},
        {806, 30, 13, true, 18},       {807, 30, 13, true, kNoSlot},
        {-1, 30, 18, false, kNoSlot},  {0, 30, 18, false, 0},
        {300, 4, 13, false, kNoSlot},  // the top strip never hits
        {300, 5, 13, false, 2},        {300, 65, 13, false, 2},
        {300, 66, 13, false, kNoSlot}, {300, 30, 0, true, kNoSlot},
    };
    // Tiles are packed to the right and the result counts from the first held tile, not from slot
    // 0. With 13 tiles, dx 300 is in column 300 / 42 = 7, less 5 empty slots, so tile 2. The right
    // edge 806 and bottom edge 65 still hit; one pixel further does not.
    for (const auto& c : cases)
        EXPECT_EQ(HandHitTest(c.dx, c.dy, c.count, c.current), c.slot)
            << "dx " << c.dx << " dy " << c.dy << " count " << c.count;
    EXPECT_EQ(HandTileX(0, 13), 210);
    EXPECT_EQ(HandTileX(12, 13), 714);
}

// ---- labels, clock, markers ----

TEST(TileViewLabels, ActionLabelCell)
{
    const struct
    {
        uint8_t flags;
        int cell;
    } cases[] = {{1, 0}, {2, 0}, {4, 0}, {8, 1}, {12, 1}, {16, 3}, {24, 1}, {32, 4}, {40, 4}, {33, 4}};
    // With several flags set, one label wins: 32 beats 8, and 8 beats 16, so 24 gives cell 1 and
    // not 3. Flags 1, 2 and 4 share cell 0.
    for (const auto& c : cases)
        EXPECT_EQ(ActionLabelCell(c.flags), c.cell) << "flags " << int{c.flags};
}

TEST(TileViewLabels, ClockCellsClampAndCheckSeat)
{
    const struct
    {
        int seat;
        long value;
        int dial, tens, units;
    } cases[] = {{0, 7, 1, 9, 6},   {1, 20, 2, 1, 9}, {2, 99, 3, 8, 8},
                 {3, 150, 0, 8, 8}, {2, -4, 3, 9, 9}, {2, 10, 3, 0, 9}};
    // Digit cells run 1 to 9 and then 0, so digit d is in cell (d + 9) % 10: value 7 shows as 07,
    // cells 9 and 6. The dial is the seat after the viewed one, wrapping from 3 to 0. Values 150
    // and -4 clamp to 99 and 0.
    for (const auto& c : cases) {
        ClockCells cells;
        ASSERT_TRUE(ClockCellsFor(c.seat, c.value, cells));
        EXPECT_EQ(cells.dial, c.dial) << "value " << c.value;
        EXPECT_EQ(cells.tens, c.tens) << "value " << c.value;
        EXPECT_EQ(cells.units, c.units) << "value " << c.value;
    }
    ClockCells cells;
    EXPECT_FALSE(ClockCellsFor(4, 5, cells));
    EXPECT_FALSE(ClockCellsFor(-1, 5, cells));
    EXPECT_FALSE(ClockCellsFor(0xFFFF, 5, cells));
}

TEST(TileViewLabels, SeatMarkerCell)
{
    // The banker mark takes precedence over a valid wind.
    EXPECT_EQ(SeatMarkerCell(true, 3), 4);
    EXPECT_EQ(SeatMarkerCell(false, 1), 0);
    EXPECT_EQ(SeatMarkerCell(false, 4), 3);
    EXPECT_EQ(SeatMarkerCell(false, 0), -1);
    EXPECT_EQ(SeatMarkerCell(false, 5), -1);
    EXPECT_EQ(DirectionOfSeat(0), 3);
    EXPECT_EQ(DirectionOfSeat(2), 1);
    EXPECT_EQ(DirectionOfSeat(4), -1);
}

// ---- the table layout ----

namespace {

// Ready-mark size is the one thing the defaults leave at zero; the ready positions expected below
// depend on it.
FrameMetrics Frame()
{
    FrameMetrics f;  // the frame's own: face 48 x 32, borders 10, timer 65
    f.readyWidth = 60;
    f.readyHeight = 30;
    return f;
}

// Fixed child sizes, so the expected positions can be worked out by hand. The fit test repeats the
// panel's 155 x 74 as literals, so change both together.
ChildSizes Children()
{
    ChildSizes c;
    c.resultWidth = 406;
    c.resultHeight = 521;
    c.panelWidth = 155;
    c.panelHeight = 74;
    c.startWidth = 80;
    c.startHeight = 32;
    c.autoWidth = c.autoCancelWidth = 64;
    c.autoHeight = c.autoCancelHeight = 28;
    return c;
}

}  // namespace

TEST(TileTableLayout, PlacesAtTwoSizes)
{
    // The view of a 1024 x 768 frame is 794 x 768 (the side panel takes 230).
    const TableLayout small = ComputeTableLayout(794, 768, Frame(), Children());
    EXPECT_EQ(small.face[0], (Point{794 - 48 - 10 - 104, 19}));
    EXPECT_EQ(small.face[2], (Point{19, 768 - 32 - 10 - 125}));
    // Centre-based values use half the view, 397 and 384; the others are measured from an edge.
    EXPECT_EQ(small.wall[0], (Point{397 - 160, 32 + 10 + 100}));
    EXPECT_EQ(small.wall[1], (Point{794 - 227, 384 - 130}));
    EXPECT_EQ(small.meld[1][0], (Point{794 - 221, 384 + 180}));
    EXPECT_EQ(small.discard[2], (Point{397 + 96, 384 + 132}));
    EXPECT_EQ(small.flower[1], (Point{794 - 130, 384 - 82 + 115}));
    EXPECT_EQ(small.flower[3], (Point{110, 384 - 82 - 10}));
    // Own ready mark: the face's top edge at 768 - 167, less the mark's height of 30 and a gap of
    // 20.
    EXPECT_EQ(small.ready[2], (Point{397, 768 - 167 - 30 - 20}));
    EXPECT_EQ(small.ready[1], (Point{small.face[1].x + 57, small.face[1].y + 195}));
    EXPECT_EQ(small.ownHandAnchor, (Point{357, 768 - 32 - 10 + 10}));
    // Centred in the view: (794 - 406) / 2 = 194 and (768 - 521) / 2 = 123, rounded down.
    EXPECT_EQ(small.result, (Point{194, 123}));
    EXPECT_EQ(small.panel, (Point{584, 548}));
    EXPECT_EQ(small.autoButton, (Point{794 - 79, 768 - 56 - 95}));
    EXPECT_EQ(small.autoCancelButton, (Point{794 - 79, 768 - 28 - 90}));
    EXPECT_EQ(small.listenButton, (Point{794 - 79, 768 - 56 - 140}));
    EXPECT_EQ(small.clock, (Point{335, 324}));

    // A second size tells edge offsets from centre offsets: the top wall keeps y 142 while its x
    // moves with the centre, now 685.
    const TableLayout large = ComputeTableLayout(1370, 1200, Frame(), Children());
    EXPECT_EQ(large.wall[0], (Point{685 - 160, 142}));
    EXPECT_EQ(large.discard[0], (Point{685 - 129, 600 - 119}));
    EXPECT_EQ(large.meld[3][3], (Point{220, 680}));
    EXPECT_EQ(large.actionMark[1], (Point{1370 - 243, 529}));
    EXPECT_EQ(large.flower[0], (Point{900, 55}));
}

TEST(TileTableLayout, FullTableFitsTheViewOfA1024By768Frame)
{
    const int W = 794, H = 768;
    const TableLayout l = ComputeTableLayout(W, H, Frame(), Children());
    // Tests a 42 x 60 box from each corner, whatever the picture. An empty list passes, as the own
    // seat's hidden hand does.
    auto inside = [&](const Placements& p, const char* what, int seat) {
        for (const Placement& e : p) {
            EXPECT_GE(e.x, 0) << what << " seat " << seat;
            EXPECT_GE(e.y, 0) << what << " seat " << seat;
            EXPECT_LE(e.x + 42, W) << what << " seat " << seat;
            EXPECT_LE(e.y + 60, H) << what << " seat " << seat;
        }
    };
    uint8_t tiles[22];
    std::fill(std::begin(tiles), std::end(tiles), uint8_t{0x01});
    for (int seat = 0; seat < 4; ++seat) {
        // Layout arrays are indexed by view seat, but the tile functions take a direction; passing
        // the seat itself would draw the wrong orientation.
        const int d = DirectionOfSeat(seat);
        inside(WallPlacements(d, l.wall[seat].x, l.wall[seat].y, 36, 0, 0), "wall", seat);
        inside(HiddenHandPlacements(d, l.hiddenHand[seat].x, l.hiddenHand[seat].y, 13, true), "hidden", seat);
        inside(DiscardPlacements(d, l.discard[seat].x, l.discard[seat].y, tiles, 22), "discards", seat);
        inside(DiscardPlacements(d, l.flower[seat].x, l.flower[seat].y, tiles, 8), "flowers", seat);
        inside(ShownHandPlacements(d, l.shownHand[seat].x, l.shownHand[seat].y, tiles, 14), "shown", seat);
        for (int m = 0; m < 4; ++m)
            inside(MeldPlacements(d, l.meld[seat][m].x, l.meld[seat][m].y, true, 0, tiles, 4), "meld", seat);
    }
    // The own hand: 14 tiles and the drawn one lie inside, though the empty slots reach past the left edge.
    const int left = HandLeft(l.ownHandAnchor.x, 1, 0);
    const int top = HandTop(l.ownHandAnchor.y, 2, 0);
    EXPECT_GE(left + HandTileX(0, 14), 0);
    EXPECT_LE(left + kHandCurrentX + kHandTileWidth, W);
    EXPECT_LE(top + kHandHeight, H);
    EXPECT_LE(l.panel.x + 155, W);
    EXPECT_LE(l.panel.y + 74, H);
}

// ---- the result window ----

TEST(TileResultGeometry, GridAndScores)
{
    EXPECT_EQ(ResultGridCell(0), (Point{35, 166}));
    // The grid has three cells per row: cell 4 is column 1, row 1, so 35 + 100 and 166 + 16.
    EXPECT_EQ(ResultGridCell(4), (Point{135, 182}));
    EXPECT_EQ(ResultGridCell(8), (Point{235, 198}));
    char text[16];
    const struct
    {
        long score;
        const char* shown;
    } cases[] = {{0, "+0"}, {12, "+12"}, {-5, "-5"}};
    for (const auto& c : cases) {
        // The buffer is reused, so each call must end its text: "-5" follows the longer "+12".
        // Zero carries a plus sign.
        FormatSignedScore(c.score, text);
        EXPECT_STREQ(text, c.shown);
    }
}
