// The conversation window's geometry without a window: the header band, the input pane with the
// display above it, the buttons along the header and the bottom, the two avatars, and the input
// pane's own controls. W and H are the client width and height.
#pragma once
#include "FriendsLayout.h"

const int kConversationHeaderHeight = 67;
const int kConversationMinWidth = 365;
const int kConversationMinHeight = 320;
// The input pane: 86 pixels high at first, 90 when it has no height; at most the window's
// height less 143, at least 200 by 60.
const int kPaneFirstHeight = 86;
const int kPaneFallbackHeight = 90;
const int kPaneHeightReserve = 143;
const int kPaneMinWidth = 200;
const int kPaneMinHeight = 60;

// The buttons' own widths.
struct tagConversationButtons
{
    int close = 0;        // 1001
    int restore = 0;      // 1023
    int maximise = 0;     // 1029
    int minimise = 0;     // 1024
    int sendKey = 0;      // 1028
    int send = 0;         // 1004
    int closeBottom = 0;  // 1005
};

struct tagConversationLayout
{
    tagLayoutRect header;
    tagLayoutRect pane;
    tagLayoutRect display;
    int buttonsTop = 4;
    int closeX = 0, restoreX = 0, maximiseX = 0, minimiseX = 0;
    int bottomButtonsTop = 0;
    int sendKeyX = 0, sendX = 0, closeBottomX = 0;
    tagLayoutRect peerAvatar;
    tagLayoutRect ownAvatar;
};

// `paneHeight` is the pane's present height.
tagConversationLayout ComputeConversationLayout(int width, int height, int paneHeight,
                                                const tagConversationButtons& buttons);

// The input pane's controls: the input below the strip, the three buttons on the strip.
struct tagPaneLayout
{
    tagLayoutRect input;
    int fontX = 0, faceX = 0, historyX = 0;
    int buttonsTop = 5;
};

tagPaneLayout ComputePaneLayout(int width, int height, int stripHeight, int fontButtonWidth, int faceButtonWidth);

// A window of `height` put with its bottom at `bottom`, or at the top of the screen when it would
// not fit above: its top.
int TopAbove(int bottom, int height);
