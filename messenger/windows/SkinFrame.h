// The messenger's window chrome from bitmaps: a caption strip (left end, tiled middle, right end)
// and a frame of eight pieces below it (corners, tiled edges). The friends window and the skinned
// dialogs draw the same way from their own bitmaps.
#pragma once
#include "FriendsLayout.h"
#include "MivoSkinImage.h"

struct tagSkinCaption
{
    const CMivoSkinImage* left;
    const CMivoSkinImage* middle;
    const CMivoSkinImage* right;
};

struct tagSkinFrame
{
    const CMivoSkinImage* topLeft;
    const CMivoSkinImage* top;
    const CMivoSkinImage* topRight;
    const CMivoSkinImage* left;
    const CMivoSkinImage* right;
    const CMivoSkinImage* bottomLeft;
    const CMivoSkinImage* bottom;
    const CMivoSkinImage* bottomRight;
};

// The caption across `width` from (0, 0); returns its height (the left end's).
int DrawSkinCaption(CDC* dc, const tagSkinCaption& caption, int width);
// The frame from y = top to the bottom of a width x height area.
void DrawSkinFrame(CDC* dc, const tagSkinFrame& frame, int top, int width, int height);

// A minimised window's paint: its icon in the middle of the client area.
void DrawIconCentred(CDC* dc, const CWnd& window, HICON icon);
// The window's region: a rectangle of width x height with 10 x 10 round corners.
void SetRoundRegion(CWnd& window, int width, int height);
// The system cursor of a sizing edge or corner (the arrow elsewhere).
LPCSTR SizingCursorName(SizingCursor cursor);
// A press on an edge or a corner (HTLEFT to HTBOTTOMRIGHT) starts the platform's sizing loop
// there (WM_SYSCOMMAND SC_SIZE + 1 to + 8); false for any other hit.
bool SendSizingCommand(CWnd& window, UINT hitTest, CPoint point);
