// Window regions for skinned windows. A window owns its region only once SetWindowRgn has
// taken it; a region it refuses stays with the caller's CRgn, which deletes it.
#pragma once

#include "mfc/afxwin.h"

// Gives `region` to the window (and detaches it from `region` on success). False when there is
// no region or the window refuses it.
bool ApplyWindowRegion(CWnd& window, CRgn& region, BOOL redraw = TRUE);

// A rounded rectangle (corner ellipses `corner` x `corner`) as the window's region.
bool ApplyRoundRegion(CWnd& window, const CRect& box, int corner, BOOL redraw = TRUE);
