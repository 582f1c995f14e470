// Where the table draws each tile, wall piece, label and clock, for each direction and view
// size. Window-free: the controls paint exactly the placements computed here.
#pragma once

#include <cstdint>
#include <vector>

namespace tileview {

// Picture ids are the program's bitmap resource numbers.
enum Picture : int
{
    kWallStackLong = 152,
    kWallStackUpright = 153,
    kWallLong = 154,
    kWallUpright = 155,
    kStripBottom = 156,  // direction 1
    kStripLeft = 157,    // direction 2
    kStripRight = 158,   // direction 0
    kStripTop = 159,     // direction 3
    kStripOwn = 160,
    kBackLeft = 161,
    kBackRight = 162,
    kBackTop = 163,
};

// Directions of the tile controls: 0 right, 1 own (bottom), 2 left, 3 opposite (top).
constexpr int kDirections = 4;
bool IsDirection(int direction);
// The face strip of a direction, 0 for a value outside 0-3.
int StripOfDirection(int direction);

struct Point
{
    int x = 0;
    int y = 0;
};
inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// One picture to draw: a strip cell (code, a display code) or a whole picture (code 0).
struct Placement
{
    int picture = 0;
    uint8_t code = 0;
    int x = 0;
    int y = 0;
};
inline bool operator==(const Placement& a, const Placement& b)
{
    return a.picture == b.picture && a.code == b.code && a.x == b.x && a.y == b.y;
}
using Placements = std::vector<Placement>;

// A display code that names a strip cell (0 the back, characters to flowers).
bool IsStripCode(uint8_t code);

// ---- the tile controls, in drawing order ----
Placements WallPlacements(int direction, int x, int y, int full, int headTaken, int tailTaken);
Placements MeldPlacements(int direction, int x, int y, bool facesShown, int claimedPosition, const uint8_t* tiles,
                          int count);
Placements HiddenHandPlacements(int direction, int x, int y, int count, bool drawn);
// Also the flower row. At most 22 tiles.
Placements DiscardPlacements(int direction, int x, int y, const uint8_t* tiles, int count);
Placements ShownHandPlacements(int direction, int x, int y, const uint8_t* tiles, int count);

constexpr int kMeldTileLimit = 4;
constexpr int kDiscardTileLimit = 22;
constexpr int kShownTileLimit = 14;

// ---- the own hand ----
constexpr int kHandSlots = 18;
constexpr int kHandCurrentSlot = 18;
constexpr uint16_t kNoSlot = 0xFFFF;
constexpr int kHandWidth = 806;
constexpr int kHandHeight = 65;
constexpr int kHandTileWidth = 42;
constexpr int kHandRowEnd = 756;    // 18 slots of 42
constexpr int kHandCurrentX = 764;  // 8 px apart from the row
constexpr int kHandLowered = 5;     // tiles not hovered sit this much lower

// The control's corner from its anchor; an alignment outside 0-2 keeps `previous`.
int HandLeft(int x, int horizontalAlignment, int previous);
int HandTop(int y, int verticalAlignment, int previous);
// The slot under (dx, dy), relative to the control's corner.
uint16_t HandHitTest(int dx, int dy, int count, bool hasCurrent);
// Left edge of hand tile i (relative to the corner).
inline int HandTileX(int index, int count) { return kHandTileWidth * (kHandSlots - count + index); }

// ---- labels and clock ----
// The cell of the action-label picture (吃 碰 补 杠 胡 听 弃) for a seat's action flags.
int ActionLabelCell(uint8_t flags);
// The dial and digit cells of the game clock; the value is clamped to 0-99.
struct ClockCells
{
    int dial = 0;
    int tens = 0;
    int units = 0;
};
// viewSeat outside 0-3 gives false.
bool ClockCellsFor(int viewSeat, long value, ClockCells& out);
// The seat-marker cell: 4 (庄) for the banker, else wind - 1 (wind 1-4); -1 when neither.
int SeatMarkerCell(bool isBanker, int windValue);

// ---- the table layout ----
struct FrameMetrics
{
    // The game frame's own values (GameFrameView.h).
    int xFace = 48, yFace = 32, xBorder = 10, yBorder = 10, yTimer = 65;
    int readyWidth = 0, readyHeight = 0;
};
struct ChildSizes
{
    int resultWidth = 0, resultHeight = 0;
    int panelWidth = 0, panelHeight = 0;
    int startWidth = 0, startHeight = 0;
    int autoWidth = 0, autoHeight = 0;              // button 103
    int autoCancelWidth = 0, autoCancelHeight = 0;  // button 104
};

// Everything placed per view seat (0 top, 1 right, 2 own, 3 left).
struct TableLayout
{
    Point face[4], framePoint[4], clock, ready[4], seatMarker[4];
    Point wall[4], hiddenHand[4], shownHand[4], meld[4][4], discard[4], flower[4], actionMark[4];
    Point ownHandAnchor;  // centre, bottom
    Point result, panel, startButton, autoButton, autoCancelButton, listenButton;
};
TableLayout ComputeTableLayout(int width, int height, const FrameMetrics& frame, const ChildSizes& children);

// Direction of the tile controls at a view seat: 3, 0, 1, 2; -1 outside 0-3.
int DirectionOfSeat(int viewSeat);

// ---- the result window ----
// Top-left corner of cell k of the 100 x 16 grid.
Point ResultGridCell(int k);
// A signed score as the result window shows it: "+0", "+12", "-5".
void FormatSignedScore(long score, char out[16]);

}  // namespace tileview
