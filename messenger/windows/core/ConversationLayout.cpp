/*
 * Computes pixel positions from the client size and the buttons' widths, keeping nothing between
 * calls. The conversation window is laid out from its right and bottom edges, and the display
 * takes what the header and the input pane leave.
 */
#include "ConversationLayout.h"

#include <algorithm>

tagConversationLayout ComputeConversationLayout(int width, int height, int paneHeight,
                                                const tagConversationButtons& buttons)
{
    tagConversationLayout layout;
    const int W = width, H = height;
    layout.header = {0, 0, W, kConversationHeaderHeight};
    int pane = paneHeight > 0 ? paneHeight : kPaneFallbackHeight;
    // The cap comes after the fallback so that it binds both. At H = 320 the pane is at most 177
    // high, its top is then 97, and the display keeps 30 pixels below the header.
    pane = std::min(pane, H - kPaneHeightReserve);
    layout.pane = {11, H - 46 - pane, W - 133, H - 46};
    layout.display = {11, kConversationHeaderHeight, W - 133, layout.pane.top};
    layout.closeX = W - buttons.close - 7;
    // Restore and maximise end at the same right edge, sharing one slot.
    layout.restoreX = W - buttons.close - buttons.restore - 11;
    layout.maximiseX = W - buttons.close - buttons.maximise - 11;
    layout.minimiseX = W - buttons.close - buttons.restore - buttons.minimise - 15;
    layout.bottomButtonsTop = H - 33;
    layout.sendKeyX = W - buttons.sendKey - 136;
    layout.sendX = W - buttons.send - buttons.sendKey - 146;
    layout.closeBottomX = W - buttons.closeBottom - buttons.send - buttons.sendKey - 156;
    layout.peerAvatar = {W - 116, 71, W - 16, 171};
    layout.ownAvatar = {W - 116, H - 128, W - 16, H - 28};
    return layout;
}

tagPaneLayout ComputePaneLayout(int width, int height, int stripHeight, int fontButtonWidth, int faceButtonWidth)
{
    tagPaneLayout layout;
    // A pane shorter than its strip gets an empty input, not an inverted one.
    layout.input = {0, stripHeight, width, std::max(stripHeight, height)};
    layout.fontX = 0;
    layout.faceX = fontButtonWidth + 10;
    layout.historyX = fontButtonWidth + faceButtonWidth + 20;
    return layout;
}

int TopAbove(int bottom, int height) { return std::max(0, bottom - height); }
