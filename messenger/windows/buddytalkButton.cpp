/*
 * Paints a push button by tiling one of three bitmaps across it, and follows the mouse to choose
 * which. A mouse move arms system tracking; the hover message it brings sets the state that
 * DrawItem reads, and the leave message clears that state and lets the next move arm tracking
 * again.
 */
#include "buddytalkButton.h"

#include "ExceptionLog.h"
#include "Resource.h"

namespace {

const char kSource[] = "buddytalkButton";

}  // namespace

BEGIN_MESSAGE_MAP(CbuddytalkButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
END_MESSAGE_MAP()

CbuddytalkButton::CbuddytalkButton()
    : m_hoverImage(IDB_HEADER_HOVER), m_normalImage(IDB_HEADER_NORMAL), m_focusImage(IDB_HEADER_FOCUS)
{}

void CbuddytalkButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDC* dc = CDC::FromHandle(drawItem->hDC);
        m_focus = (drawItem->itemState & ODS_FOCUS) != 0;
        // Hover wins over focus, and focus over the normal look.
        const CMivoSkinImage& image = m_hover ? m_hoverImage : (m_focus ? m_focusImage : m_normalImage);
        const int width = drawItem->rcItem.right - drawItem->rcItem.left;
        const int step = m_hoverImage.GetWidth();
        // Tiles start at x = 0 and the last may overhang: width 10 with step 4 draws at 0, 4 and
        // 8. The step > 0 test keeps a bitmap of no width from looping forever.
        for (int x = 0; step > 0 && x < width; x += step)
            image.Draw(dc, x, 0);
        CString text;
        GetWindowText(text);
        RECT area = drawItem->rcItem;
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
}

void CbuddytalkButton::OnMouseMove(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Armed once per visit of the mouse; only OnMouseLeave clears the flag, and a failed call
        // leaves it false so that the next move tries again.
        if (!m_tracking) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE | TME_HOVER;
            track.hwndTrack = m_hWnd;
            track.dwHoverTime = 1;
            m_tracking = ::TrackMouseEvent(&track) != FALSE;
        }
        CButton::OnMouseMove(flags, point);
    });
}

LRESULT CbuddytalkButton::OnMouseLeave(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        m_hover = false;
        m_tracking = false;
        Invalidate(TRUE);
        return LRESULT(0);
    });
}

LRESULT CbuddytalkButton::OnMouseHover(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        m_hover = true;
        Invalidate(TRUE);
        return LRESULT(0);
    });
}
