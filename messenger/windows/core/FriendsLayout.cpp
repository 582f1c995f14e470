/*
 * Computes where the headers, lists and buttons of the friends window go, and what a point on its
 * border means. OpenGroup sets the accordion flags, and ComputeFriendsLayout reads them to place
 * each header and to mark the shown list through IsListShown. Separately, FriendsHitTest yields a
 * code that SizeCommandOfHit and CursorOfHit translate.
 */
#include "FriendsLayout.h"

// The flags build up: opening a group also raises the headers above it, so those headers stack at
// the top while the rest stay at the bottom.
void OpenGroup(tagAccordion& accordion, FriendsGroup group)
{
    switch (group) {
    case GROUP_FRIENDS:
        accordion.friendsClosed = false;
        accordion.strangersUp = false;
        accordion.blacklistUp = false;
        break;
    case GROUP_STRANGERS:
        accordion.friendsClosed = true;
        accordion.strangersUp = true;
        accordion.blacklistUp = false;
        break;
    case GROUP_BLACKLIST:
        accordion.friendsClosed = true;
        accordion.strangersUp = true;
        accordion.blacklistUp = true;
        break;
    }
}

bool IsListShown(const tagAccordion& accordion, FriendsGroup group)
{
    // The three conditions exclude one another, so at most one list is shown. Flag combinations
    // that OpenGroup does not produce may show none.
    switch (group) {
    case GROUP_FRIENDS:
        return !accordion.friendsClosed;
    case GROUP_STRANGERS:
        return accordion.friendsClosed && accordion.strangersUp && !accordion.blacklistUp;
    case GROUP_BLACKLIST:
        return accordion.friendsClosed && accordion.strangersUp && accordion.blacklistUp;
    }
    return false;
}

// The 134 is the 97 above the first header plus the 37 left free at the bottom. A client height of
// 500 gives 500 - 54 - 134 = 312.
int ListHeight(int clientHeight) { return clientHeight - 3 * kHeaderHeight - 134; }

tagFriendsLayout ComputeFriendsLayout(int width, int clientHeight, const tagAccordion& accordion)
{
    const int h = kHeaderHeight;
    const int listHeight = ListHeight(clientHeight);
    // At client height 500 the strangers header sits at 115 when up and 427 when down, the
    // blacklist header at 133 or 445. The open friends list spans 115 to 427 and so ends exactly
    // at the lowered strangers header.
    const int tops[kGroupCount] = {
        kFriendsHeaderTop,
        accordion.strangersUp ? kFriendsHeaderTop + h : clientHeight - 2 * h - 37,
        accordion.blacklistUp ? kFriendsHeaderTop + 2 * h : clientHeight - h - 37,
    };
    tagFriendsLayout layout;
    for (int group = 0; group < kGroupCount; ++group) {
        tagLayoutRect& header = layout.headers[group];
        header.left = 8;
        header.right = width - 8;
        header.top = tops[group];
        header.bottom = tops[group] + h;
        // Every list hangs below the friends header, one header lower per group.
        tagLayoutRect& list = layout.lists[group];
        list.left = 8;
        list.right = width - 8;
        list.top = kFriendsHeaderTop + h + group * h;
        list.bottom = list.top + listHeight;
        layout.listShown[group] = IsListShown(accordion, static_cast<FriendsGroup>(group));
    }
    layout.hideButtonX = width - 25;
    layout.settingsButtonX = width - 45;
    return layout;
}

int FriendsHitTest(int x, int y, const tagLayoutRect& window)
{
    const int l = window.left, t = window.top, r = window.right, b = window.bottom;
    // Corners are tested before edges because they overlap; a point 2 pixels in from both left and
    // top must resize diagonally.
    if (x <= l + 10 && y <= t + 10)
        return HIT_TOPLEFT;
    if (x >= r - 10 && y <= t + 10)
        return HIT_TOPRIGHT;
    if (x <= l + 10 && y >= b - 10)
        return HIT_BOTTOMLEFT;
    if (x >= r - 10 && y >= b - 10)
        return HIT_BOTTOMRIGHT;
    if (x <= l + 3)
        return HIT_LEFT;
    if (x >= r - 3)
        return HIT_RIGHT;
    if (y <= t + 3)
        return HIT_TOP;
    // Left, right and top are ruled out by now, so only the bottom strip remains after this test.
    if (y < b - 3)
        return HIT_CLIENT;
    return HIT_BOTTOM;
}

unsigned SizeCommandOfHit(int hit)
{
    // SC_SIZE plus the platform's edge numbers 1 (left) to 8 (bottom-right), in hit-code order.
    if (hit < HIT_LEFT || hit > HIT_BOTTOMRIGHT)
        return 0;
    // For example, HIT_BOTTOM is 15, which gives 0xF006.
    return 0xF000u + static_cast<unsigned>(hit - HIT_LEFT + 1);
}

SizingCursor CursorOfHit(int hit)
{
    switch (hit) {
    case HIT_LEFT:
    case HIT_RIGHT:
        return CURSOR_WEST_EAST;
    case HIT_TOP:
    case HIT_BOTTOM:
        return CURSOR_NORTH_SOUTH;
    case HIT_TOPLEFT:
    case HIT_BOTTOMRIGHT:
        return CURSOR_NORTHWEST_SOUTHEAST;
    case HIT_TOPRIGHT:
    case HIT_BOTTOMLEFT:
        return CURSOR_NORTHEAST_SOUTHWEST;
    default:
        return CURSOR_ARROW;
    }
}
