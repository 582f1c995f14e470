/*
 * Paints window chrome by tiling bitmaps and handles the window side of shaping and sizing. Edges
 * are tiled past their end and the closing corners are drawn afterwards, so the order of the draw
 * calls is what hides the overshoot. The height returned for the caption can serve as the top of
 * the frame below it.
 */
#include "SkinFrame.h"

int DrawSkinCaption(CDC* dc, const tagSkinCaption& caption, int width)
{
    caption.left->Draw(dc, 0, 0);
    const int step = caption.middle->GetWidth();
    // With a left end 10 wide, a middle 50 wide and a width of 200, tiles go to x = 10, 60, 110
    // and 160. The last would reach 210, and the right end then covers its tail. The test on step
    // stops a picture of width 0 from looping for ever.
    for (int x = caption.left->GetWidth(); step > 0 && x < width; x += step)
        caption.middle->Draw(dc, x, 0);
    caption.right->Draw(dc, width - caption.right->GetWidth(), 0);
    return caption.left->GetHeight();
}

// height is the bottom coordinate of the whole area, counted from y = 0 and not from top. With top
// 30 and height 200 the frame covers 170 rows.
void DrawSkinFrame(CDC* dc, const tagSkinFrame& frame, int top, int width, int height)
{
    frame.topLeft->Draw(dc, 0, top);
    const int leftStep = frame.left->GetHeight();
    for (int y = top + frame.topLeft->GetHeight(); leftStep > 0 && y < height; y += leftStep)
        frame.left->Draw(dc, 0, y);
    frame.bottomLeft->Draw(dc, 0, height - frame.bottomLeft->GetHeight());
    const int step = frame.top->GetWidth();
    // Both horizontal edges advance by the top piece's width, so a narrower bottom piece would
    // leave gaps.
    for (int x = frame.topLeft->GetWidth(); step > 0 && x < width; x += step) {
        frame.top->Draw(dc, x, top);
        frame.bottom->Draw(dc, x, height - frame.bottom->GetHeight());
    }
    frame.topRight->Draw(dc, width - frame.topRight->GetWidth(), top);
    const int rightStep = frame.right->GetHeight();
    for (int y = top + frame.topRight->GetHeight(); rightStep > 0 && y < height; y += rightStep)
        frame.right->Draw(dc, width - frame.right->GetWidth(), y);
    frame.bottomRight->Draw(dc, width - frame.bottomRight->GetWidth(), height - frame.bottomRight->GetHeight());
}

void DrawIconCentred(CDC* dc, const CWnd& window, HICON icon)
{
    CRect client;
    window.GetClientRect(&client);
    dc->DrawIcon((client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                 (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, icon);
}

void SetRoundRegion(CWnd& window, int width, int height)
{
    // This is the full width and height of the corner ellipse, which makes the radius 5.
    const int corner = 10;
    HRGN region = ::CreateRoundRectRgn(0, 0, width, height, corner, corner);
    // After a successful SetWindowRgn the system owns the region, and deleting it here would break
    // the window's shape.
    if (region && !window.SetWindowRgn(region, TRUE))
        ::DeleteObject(region);  // the window did not take it
}

LPCSTR SizingCursorName(SizingCursor cursor)
{
    switch (cursor) {
    case CURSOR_WEST_EAST:
        return IDC_SIZEWE;
    case CURSOR_NORTH_SOUTH:
        return IDC_SIZENS;
    case CURSOR_NORTHWEST_SOUTHEAST:
        return IDC_SIZENWSE;
    case CURSOR_NORTHEAST_SOUTHWEST:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

bool SendSizingCommand(CWnd& window, UINT hitTest, CPoint point)
{
    const unsigned command = SizeCommandOfHit(static_cast<int>(hitTest));
    if (command == 0)
        return false;
    // The sizing loop runs inside this call, so it returns after the user has let go of the mouse
    // button.
    window.SendMessage(WM_SYSCOMMAND, command, MAKELPARAM(point.x, point.y));
    return true;
}
