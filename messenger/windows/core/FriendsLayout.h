// The friends window's geometry without a window: the accordion of three group headers with one
// list open, the resize edges of the borderless window, and the cursor and size command of each.
#pragma once

struct tagLayoutRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

enum FriendsGroup
{
    GROUP_FRIENDS = 0,
    GROUP_STRANGERS = 1,
    GROUP_BLACKLIST = 2,
};
const int kGroupCount = 3;

// Which group is open: friendsClosed, strangersUp and blacklistUp, all set at construction.
struct tagAccordion
{
    bool friendsClosed = true;
    bool strangersUp = true;
    bool blacklistUp = true;
};

void OpenGroup(tagAccordion& accordion, FriendsGroup group);
// Whether the group's list is the one shown.
bool IsListShown(const tagAccordion& accordion, FriendsGroup group);

const int kHeaderHeight = 18;
const int kFriendsHeaderTop = 97;
const int kMinFriendsWidth = 200;
const int kMinFriendsHeight = 359;
const int kMaxFriendsWidth = 600;
const int kMaxFriendsHeight = 5000;

// The list height L for a client height: Hc - 3 x 18 - 134.
int ListHeight(int clientHeight);

struct tagFriendsLayout
{
    tagLayoutRect headers[kGroupCount];
    tagLayoutRect lists[kGroupCount];
    bool listShown[kGroupCount] = {};
    int hideButtonX = 0;
    int settingsButtonX = 0;
};

tagFriendsLayout ComputeFriendsLayout(int width, int clientHeight, const tagAccordion& accordion);

// Hit-test codes of the platform (HTCLIENT 1, HTLEFT 10 ... HTBOTTOMRIGHT 17).
enum : int
{
    HIT_CLIENT = 1,
    HIT_LEFT = 10,
    HIT_RIGHT = 11,
    HIT_TOP = 12,
    HIT_TOPLEFT = 13,
    HIT_TOPRIGHT = 14,
    HIT_BOTTOM = 15,
    HIT_BOTTOMLEFT = 16,
    HIT_BOTTOMRIGHT = 17,
};

// The code for a screen point against the window rectangle: 10-pixel corners, 3-pixel edges.
int FriendsHitTest(int x, int y, const tagLayoutRect& window);
// The size command (0xF001 .. 0xF008) for a sizing code 10 .. 17, else 0.
unsigned SizeCommandOfHit(int hit);

enum SizingCursor
{
    CURSOR_ARROW,
    CURSOR_WEST_EAST,
    CURSOR_NORTH_SOUTH,
    CURSOR_NORTHWEST_SOUTHEAST,
    CURSOR_NORTHEAST_SOUTHWEST,
};
SizingCursor CursorOfHit(int hit);
