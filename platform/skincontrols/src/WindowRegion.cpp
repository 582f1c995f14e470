/*
 * Gives a window its shape and settles who owns the region afterwards.
 */
#include "WindowRegion.h"

bool ApplyWindowRegion(CWnd& window, CRgn& region, BOOL redraw)
{
    // A null handle is refused here because SetWindowRgn would accept it and remove the window's
    // present region.
    if (region.GetSafeHandle() == nullptr || window.SetWindowRgn(region, redraw) == 0)
        return false;
    // The system owns the region now, so the CRgn must not delete it.
    region.Detach();
    return true;
}

bool ApplyRoundRegion(CWnd& window, const CRect& box, int corner, BOOL redraw)
{
    CRgn region;
    region.CreateRoundRectRgn(box.left, box.top, box.right, box.bottom, corner, corner);
    return ApplyWindowRegion(window, region, redraw);
}
