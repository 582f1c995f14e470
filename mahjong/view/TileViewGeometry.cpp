/*
 * Computes where the table's pictures go and which cell of a picture strip to use, with no drawing
 * of its own. ComputeTableLayout turns the window and frame sizes into anchor points indexed by
 * view seat; DirectionOfSeat maps that seat to the direction the placement functions expect. Those
 * functions expand an anchor into a list of pictures whose order is the painting order, so
 * reordering a list can change what overlaps what. The remaining helpers handle hand alignment,
 * mouse hits, label and clock cells, and the result grid. Bad directions or counts mostly yield
 * empty or clamped results.
 */
#include "TileViewGeometry.h"

#include <algorithm>
#include <cstdio>

namespace tileview {

bool IsDirection(int direction) { return direction >= 0 && direction < kDirections; }

// Directions 0 to 3 are the right, bottom, left and top sides; the range check must come before
// the table lookup.
int StripOfDirection(int direction)
{
    static const int strips[kDirections] = {kStripRight, kStripBottom, kStripLeft, kStripTop};
    return IsDirection(direction) ? strips[direction] : 0;
}

// Zero is accepted here as well as the tile codes; MeldPlacements uses it for tiles whose faces
// are not shown.
bool IsStripCode(uint8_t code)
{
    if (code == 0)
        return true;
    const int suit = code >> 4;
    const int value = code & 0x0F;
    if (suit <= 2)
        return value >= 1 && value <= 9;
    if (suit == 3)
        return value >= 1 && value <= 7;
    if (suit == 4)
        return value >= 1 && value <= 8;
    return false;
}

// Lays out what is left of a wall of full tiles, two to a stack, after headTaken and tailTaken
// tiles have gone from its ends. An odd number taken leaves half a stack, drawn as a single tile.
// With full 36 and 3 taken at the near end, stack 1 is a single and stacks 2 to 17 are whole: 1 +
// 32 = 33 tiles.
Placements WallPlacements(int direction, int x, int y, int full, int headTaken, int tailTaken)
{
    Placements out;
    // At least one tile must remain; with none left, odd counts at both ends would each draw a
    // single in the same stack.
    if (!IsDirection(direction) || full - headTaken - tailTaken < 1 || headTaken < 0 || tailTaken < 0)
        return out;
    const bool vertical = direction == 0 || direction == 2;
    // a: taken at the end nearest the anchor, b: at the far end.
    const int a = (direction == 0 || direction == 3) ? headTaken : tailTaken;
    const int b = (direction == 0 || direction == 3) ? tailTaken : headTaken;
    // A single is moved down by 9 or 11 pixels from the stack's position, to where the lower tile
    // lies.
    auto single = [&](int stack) {
        if (vertical)
            out.push_back({kWallUpright, 0, x, y + 13 * stack + 9});
        else
            out.push_back({kWallLong, 0, x + 17 * stack, y + 11});
    };
    // Near single, whole stacks, far single: the list runs along the wall in rising coordinates.
    if (a % 2 == 1)
        single(a / 2);
    // (a + 1) / 2 skips a stack that is only partly taken at the near end, and (full - b) / 2 - 1
    // stops before a partly taken one at the far end.
    for (int k = (a + 1) / 2; k <= (full - b) / 2 - 1; ++k) {
        if (vertical)
            out.push_back({kWallStackUpright, 0, x, y + 13 * k});
        else
            out.push_back({kWallStackLong, 0, x + 17 * k, y});
    }
    if (b % 2 == 1)
        single((full - b) / 2);
    return out;
}

namespace {

// One tile of a meld: where it goes and from which strip.
struct MeldSpot
{
    int strip;
    int x;
    int y;
};

}  // namespace

// Works out spots for four tiles first, then emits those below count. The claimed tile is shown
// turned by taking it from a neighbouring side's strip, which has a different footprint, so the
// tiles after it shift. Tile 3 is 12 pixels above tile 1 in each direction.
Placements MeldPlacements(int direction, int x, int y, bool facesShown, int claimedPosition, const uint8_t* tiles,
                          int count)
{
    Placements out;
    if (count <= 0 || !IsDirection(direction) || tiles == nullptr)
        return out;
    // Keeps the indexes into spot and tiles bounded; the caller must supply at least this many
    // tiles.
    count = std::min(count, kMeldTileLimit);
    // Any claimed position but 0 and 2 draws all three upright.
    const int claimed = (claimedPosition == 0 || claimedPosition == 2) ? claimedPosition : 1;
    MeldSpot spot[4] = {};
    switch (direction) {
    case 0: {  // downward: t2, t1, t0
        int line = y;
        // A turned tile takes 25 pixels of height instead of 21. From y = 100 with tile 2 claimed,
        // tile 2 is at 100, tile 1 at 125 and tile 0 at 146.
        if (claimed == 2) {
            spot[2] = {kStripTop, x + 26, line};
            line += 25;
        } else {
            spot[2] = {kStripRight, x + 19, line};
            line += 21;
        }
        spot[1] = {kStripRight, x + 19, line};
        spot[3] = {kStripRight, x + 19, line - 12};
        line += 21;
        spot[0] = claimed == 0 ? MeldSpot{kStripBottom, x + 26, line} : MeldSpot{kStripRight, x + 19, line};
        break;
    }
    case 1: {  // leftward: t2, t1, t0
        int line = x;
        // x is the right end, so each tile's width is subtracted to get its left edge: from 400
        // with tile 2 claimed, the tiles are at 367, 341 and 315.
        if (claimed == 2) {
            spot[2] = {kStripLeft, line - 33, y + 21};
            line -= 33;
        } else {
            spot[2] = {kStripBottom, line - 26, y + 17};
            line -= 26;
        }
        spot[1] = {kStripBottom, line - 26, y + 17};
        spot[3] = {kStripBottom, line - 26, y + 5};
        line -= 26;
        spot[0] = claimed == 0 ? MeldSpot{kStripRight, line - 33, y + 21} : MeldSpot{kStripBottom, line - 26, y + 17};
        break;
    }
    case 3: {  // rightward: t2, t1, t0
        int line = x;
        // Here x is the left end, so a tile is placed first and its width, 33 turned or 26
        // upright, is added afterwards.
        if (claimed == 2) {
            spot[2] = {kStripRight, line, y - 25};
            line += 33;
        } else {
            spot[2] = {kStripTop, line, y - 25};
            line += 26;
        }
        spot[1] = {kStripTop, line, y - 25};
        spot[3] = {kStripTop, line, y - 37};
        line += 26;
        spot[0] = claimed == 0 ? MeldSpot{kStripLeft, line, y - 25} : MeldSpot{kStripTop, line, y - 25};
        break;
    }
    default: {  // 2: downward, ending at y: t0, t1, t2
        const int left = x - 52;
        // Three upright tiles take 3 * 21 = 63 pixels, and a meld with one turned takes 25 + 21 +
        // 21 = 67. Starting at y - 63 or y - 67 makes both end at y.
        if (claimed == 1) {
            spot[0] = {kStripLeft, left, y - 63};
            spot[1] = {kStripLeft, left, y - 42};
            spot[3] = {kStripLeft, left, y - 54};
            spot[2] = {kStripLeft, left, y - 21};
        } else {
            int line = y - 67;
            if (claimed == 0) {
                spot[0] = {kStripBottom, left, line};
                line += 25;
            } else {
                spot[0] = {kStripLeft, left, line};
                line += 21;
            }
            spot[1] = {kStripLeft, left, line};
            spot[3] = {kStripLeft, left, line - 12};
            line += 21;
            spot[2] = claimed == 2 ? MeldSpot{kStripBottom, left, line} : MeldSpot{kStripLeft, left, line};
        }
        break;
    }
    }
    auto add = [&](int k) {
        // A face that is not shown gets code 0, but the tile keeps its spot and strip.
        if (k < count)
            out.push_back({spot[k].strip, facesShown ? tiles[k] : uint8_t{0}, spot[k].x, spot[k].y});
    };
    // Direction 2 has tile 0 at the top and direction 0 has tile 2 there, so both vertical melds
    // are listed down the screen.
    if (direction == 2) {
        add(0);
        add(1);
        add(2);
    } else {
        add(2);
        add(1);
        add(0);
    }
    add(3);  // the kong's fourth tile lies on top of the middle one
    return out;
}

// Draws backs only, with the drawn tile set apart from the row. Direction 1 yields an empty list.
Placements HiddenHandPlacements(int direction, int x, int y, int count, bool drawn)
{
    Placements out;
    count = std::max(count, 0);
    switch (direction) {
    case 3:
        if (drawn)
            out.push_back({kBackTop, 0, x, y});
        for (int i = 0; i < count; ++i)
            out.push_back({kBackTop, 0, x + 40 + 26 * i, y});
        break;
    case 0:
        // The drawn tile is the topmost one here, so it comes first and the list runs down the
        // screen.
        if (drawn)
            out.push_back({kBackRight, 0, x, y});
        for (int i = 0; i < count; ++i)
            out.push_back({kBackRight, 0, x, y + 40 + 26 * i});
        break;
    case 2:
        // The row grows upward from a fixed lower end. With 13 tiles the first is at y - 368 and
        // the last at y - 92; the drawn tile follows at y - 49.
        for (int i = 0; i < count; ++i)
            out.push_back({kBackLeft, 0, x, y + 23 * (i - count - 3)});
        if (drawn)
            out.push_back({kBackLeft, 0, x, y - 49});
        break;
    default:  // the own seat's hand is the hand control's
        break;
    }
    return out;
}

// tiles run from oldest to newest, eleven to a line; q is the line and r the place within it. Each
// side fills its lines in its own reading direction, and further lines are added away from the
// first.
Placements DiscardPlacements(int direction, int x, int y, const uint8_t* tiles, int count)
{
    Placements out;
    if (tiles == nullptr || !IsDirection(direction))
        return out;
    count = std::clamp(count, 0, kDiscardTileLimit);
    const int strip = StripOfDirection(direction);
    auto place = [&](int j) {
        const int q = j / 11;
        const int r = j % 11;
        switch (direction) {
        case 0:
            return Point{x + 33 * q, y + 21 * (10 - r)};
        case 1:
            return Point{x + 26 * (r - 11), y + 26 * q};
        case 2:
            return Point{x - 33 * (q + 1), y + 21 * (r - 11)};
        default:
            return Point{x + 26 * (11 - r), y - 36 - 25 * q};
        }
    };
    // Later pictures cover earlier ones where they overlap.
    const bool newestFirst = direction == 0 || direction == 3;
    for (int n = 0; n < count; ++n) {
        const int j = newestFirst ? count - 1 - n : n;
        const Point p = place(j);
        out.push_back({strip, tiles[j], p.x, p.y});
    }
    return out;
}

// In directions 0 and 3 the row starts at the anchor with the tiles reversed; in 1 and 2 it ends
// there in array order. Fourteen tiles in direction 1 run from x - 364 to x - 26.
Placements ShownHandPlacements(int direction, int x, int y, const uint8_t* tiles, int count)
{
    Placements out;
    if (tiles == nullptr || !IsDirection(direction))
        return out;
    count = std::clamp(count, 0, kShownTileLimit);
    const int strip = StripOfDirection(direction);
    for (int i = 0; i < count; ++i) {
        switch (direction) {
        case 0:
            out.push_back({strip, tiles[count - 1 - i], x - 33, y + 21 * i});
            break;
        case 1:
            out.push_back({strip, tiles[i], x + 26 * (i - count), y - 36});
            break;
        case 2:
            out.push_back({strip, tiles[i], x, y + 21 * (i - count)});
            break;
        default:
            out.push_back({strip, tiles[count - 1 - i], x + 26 * i, y});
            break;
        }
    }
    return out;
}

// Alignment 0, 1 or 2 makes x the left edge, the centre or the right edge of the hand; another
// value keeps the previous position.
int HandLeft(int x, int horizontalAlignment, int previous)
{
    switch (horizontalAlignment) {
    case 0:
        return x;
    case 1:
        return x - kHandWidth / 2;
    case 2:
        return x - kHandWidth;
    default:
        return previous;
    }
}

int HandTop(int y, int verticalAlignment, int previous)
{
    switch (verticalAlignment) {
    case 0:
        return y;
    case 1:
        return y - kHandHeight / 2;
    case 2:
        return y - kHandHeight;
    default:
        return previous;
    }
}

// Maps a point inside the hand to a tile index, to kHandCurrentSlot for the separate current tile,
// or to kNoSlot. Points above kHandLowered miss, as does the gap between the row and the current
// tile.
uint16_t HandHitTest(int dx, int dy, int count, bool hasCurrent)
{
    if (dx < 0 || dx > kHandWidth || dy < kHandLowered || dy > kHandHeight)
        return kNoSlot;
    if (dx < kHandRowEnd) {
        // The row is filled from the right. With three tiles fewer than kHandSlots, the three
        // leftmost places give negative indexes and count as empty.
        const int i = dx / kHandTileWidth + count - kHandSlots;
        return i < 0 ? kNoSlot : static_cast<uint16_t>(i);
    }
    return (hasCurrent && dx >= kHandCurrentX) ? static_cast<uint16_t>(kHandCurrentSlot) : kNoSlot;
}

int ActionLabelCell(uint8_t flags)
{
    // Cells: 0 吃, 1 碰, 2 补, 3 杠, 4 胡, 5 听, 6 弃. A win outranks the claims it came with.
    if (flags & 32)
        return 4;
    if (flags & 8)
        return 1;
    if (flags & 16)
        return 3;
    return 0;
}

// Leaves out untouched and returns false for a seat outside 0 to 3. Values are held to two digits,
// so 120 shows as 99.
bool ClockCellsFor(int viewSeat, long value, ClockCells& out)
{
    if (viewSeat < 0 || viewSeat > 3)
        return false;
    const long clamped = std::clamp(value, 0L, 99L);
    // The digit strip runs 1 to 9 and then 0: a value of 7 gives tens cell 9 and units cell 6.
    auto cell = [](int digit) { return digit == 0 ? 9 : digit - 1; };
    out.dial = (viewSeat + 1) % 4;
    out.tens = cell(static_cast<int>(clamped / 10));
    out.units = cell(static_cast<int>(clamped % 10));
    return true;
}

// The banker's marker takes precedence over the wind; -1 means there is no marker to draw.
int SeatMarkerCell(bool isBanker, int windValue)
{
    if (isBanker)
        return 4;
    return (windValue >= 1 && windValue <= 4) ? windValue - 1 : -1;
}

// View seats run top, right, own, left. The own seat 2 becomes direction 1, the bottom side.
int DirectionOfSeat(int viewSeat)
{
    static const int directions[4] = {3, 0, 1, 2};
    return (viewSeat >= 0 && viewSeat < 4) ? directions[viewSeat] : -1;
}

// Arrays are indexed by view seat, and hw and hh are the window's centre. An anchor's meaning
// depends on the function that uses it: the start of a row for some sides, its end for others.
TableLayout ComputeTableLayout(int W, int H, const FrameMetrics& f, const ChildSizes& c)
{
    TableLayout l;
    const int hw = W / 2;
    const int hh = H / 2;
    const int XF = f.xFace, YF = f.yFace, XB = f.xBorder, YB = f.yBorder, YT = f.yTimer;
    l.face[0] = {W - XF - XB - 104, YB + 9};
    l.face[1] = {W - XF - XB - 104, hh - YF - 50};
    l.face[2] = {XB + 9, H - YF - YB - 125};
    l.face[3] = {XB + 9, hh - YF - 50};
    l.framePoint[0] = {hw + 5, YB + 5};
    l.framePoint[1] = {W - XB - 5, hh - 45};
    l.framePoint[2] = {XF / 2 + hw + 5, H - YF - YB - 2};
    l.framePoint[3] = {XB + 5, hh - 45};
    l.clock = {(W - 124) / 2, (H - 120) / 2};
    // These marks are centred on a 174-pixel width below the face, while the own seat's mark goes
    // above its face. They read l.face, so the faces must be set first.
    for (int seat : {0, 1, 3})
        l.ready[seat] = {l.face[seat].x + (174 - f.readyWidth) / 2, l.face[seat].y + 195};
    l.ready[2] = {hw, l.face[2].y - f.readyHeight - 20};
    l.seatMarker[0] = {hw - 7, 10};
    l.seatMarker[1] = {W - XB - 82, hh - YT - YF - 65};
    l.seatMarker[2] = {hw - 7, H - 132};
    l.seatMarker[3] = {XB + 57, hh - YT - YF - 64};
    l.wall[0] = {hw - 160, YF + YB + 100};
    l.wall[1] = {W - XF - XB - 169, hh - 130};
    l.wall[2] = {hw - 160, H - YF - YB - 140};
    l.wall[3] = {XF + XB + 150, hh - 130};
    l.hiddenHand[0] = {hw - 200, YF + YB + 55};
    l.hiddenHand[1] = {W - XF - XB - 134, hh - 230};
    l.hiddenHand[2] = {0, 0};  // the own hand is the hand control's
    l.hiddenHand[3] = {XF + XB + 115, hh + 262};
    l.shownHand[0] = {hw - 219, YF + YB + 10};
    l.shownHand[1] = {W - XF - XB - 110, hh - 197};
    l.shownHand[2] = {hw + 205, H - YF - YB - 10};
    l.shownHand[3] = {XF + XB + 110, hh + 167};
    // Meld 0 starts at each player's own left: rightmost for the top seat, lowest for the right
    // seat, leftmost for the own seat and highest for the left seat.
    const int topMeldX[4] = {hw + 135, hw + 45, hw - 45, hw - 135};
    const int rightMeldY[4] = {hh + 180, hh + 100, hh + 20, hh - 60};
    const int ownMeldX[4] = {hw - 125, hw - 35, hw + 55, hw + 145};
    const int leftMeldY[4] = {hh - 160, hh - 80, hh, hh + 80};
    for (int m = 0; m < 4; ++m) {
        l.meld[0][m] = {topMeldX[m], YF + YB + 80};
        l.meld[1][m] = {W - XF - XB - 163, rightMeldY[m]};
        l.meld[2][m] = {ownMeldX[m], H - YF - YB - 43};
        l.meld[3][m] = {XF + XB + 162, leftMeldY[m]};
    }
    l.discard[0] = {hw - 129, hh - 119};
    l.discard[1] = {hw + 120, hh - 76};
    // Direction 1 subtracts eleven tile widths from this anchor, so the first own discard is at hw
    // + 96 - 286 = hw - 190.
    l.discard[2] = {hw + 96, hh + 132};
    l.discard[3] = {hw - 120, hh + 47};
    l.flower[0] = {W - 470, 55};
    l.flower[1] = {W - 130, l.face[1].y + 115};
    l.flower[2] = {473, H - 138};
    l.flower[3] = {110, l.face[3].y - 10};
    l.actionMark[0] = {hw - 19, YB + 115};
    l.actionMark[1] = {W - XB - 233, hh - 71};
    l.actionMark[2] = {hw - 19, H - YB - 240};
    l.actionMark[3] = {XB + 190, hh - 71};
    l.ownHandAnchor = {hw - 40, H - YF - YB + 10};
    l.result = {(W - c.resultWidth) / 2, (H - c.resultHeight) / 2};
    l.panel = {W - 210, H - 220};
    l.startButton = {(W - c.startWidth) / 2, H - YB - 120};
    l.autoButton = {W - c.autoWidth - 15, H - 2 * c.autoHeight - YB - 85};
    l.autoCancelButton = {W - c.autoCancelWidth - 15, H - c.autoCancelHeight - YB - 80};
    // Sits above the cancel button with 50 pixels between them: its top is one button height plus
    // 50 higher.
    l.listenButton = {W - c.autoCancelWidth - 15, H - 2 * c.autoCancelHeight - 130 - YB};
    return l;
}

Point ResultGridCell(int k)
{
    // A negative k would give a negative remainder and a column left of the grid. Cell 4 is at
    // (135, 182).
    k = std::max(k, 0);
    return {35 + (k % 3) * 100, 166 + (k / 3) * 16};
}

// %ld writes the minus sign itself, so only zero and positive scores need the plus added.
void FormatSignedScore(long score, char out[16]) { std::snprintf(out, 16, score >= 0 ? "+%ld" : "%ld", score); }

}  // namespace tileview
