/*
 * Draws an owner-drawn button by copying one fifth of a strip bitmap, chosen from the item state
 * and the inherited hover flag.
 */
#include "MIVO_SkinButton.h"

#include "ExceptionLog.h"

namespace {

const char kSource[] = "MIVO_SkinButton";
const int kPartCount = 5;

}  // namespace

CMIVO_SkinButton::CMIVO_SkinButton(UINT bitmapId) : m_strip(bitmapId) {}

// The tests run in order of priority: a focused button under the mouse gives 3, not 2, and a
// disabled one gives 4 whatever else is set.
int CMIVO_SkinButton::PartOfState(UINT itemState, bool hover)
{
    if (itemState & ODS_DISABLED)
        return 4;
    if (itemState & ODS_SELECTED)
        return 1;
    if (hover)
        return 3;
    if (itemState & ODS_FOCUS)
        return 2;
    return 0;
}

void CMIVO_SkinButton::GetPartSize(int* width, int* height) const
{
    *width = m_strip.GetWidth() / kPartCount;
    *height = m_strip.GetHeight();
}

void CMIVO_SkinButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_strip.IsNull())
            return;
        m_focus = (drawItem->itemState & ODS_FOCUS) != 0;
        const int partWidth = m_strip.GetWidth() / kPartCount;
        const RECT& item = drawItem->rcItem;
        // With a 200 pixel strip a part is 40 wide, so hover copies from x = 120.
        m_strip.BitBlt(drawItem->hDC, 0, 0, item.right - item.left, item.bottom - item.top,
                       PartOfState(drawItem->itemState, m_hover) * partWidth, 0);
    });
}
