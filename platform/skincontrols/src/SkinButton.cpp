/*
 * Draws a button from a strip of state pictures laid side by side. SetPicture sets the image and
 * the size of one part; painting asks CurrentState for the state, maps it to a part and draws that
 * with magenta left out, then the caption. Hover is tracked here from mouse messages, while
 * pressed, focus and enabled are asked of Windows at each paint, so messages that change them only
 * need to invalidate.
 */
#include "SkinButton.h"

#include "SkinGeometry.h"
#include "SkinStates.h"
#include "WindowRegion.h"

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

BOOL CSkinButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CButton::Create(caption, style | BS_OWNERDRAW, rect, parent, id);
}

void CSkinButton::PreSubclassWindow()
{
    // Owner-drawn so the button's own procedure never paints over the picture.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CSkinButton::SetPicture(UINT bitmapId, HINSTANCE instance, BOOL keepLoaded, int states)
{
    m_states = states;
    m_image.SetLoadInfo(bitmapId, instance, keepLoaded);
    CImageHandle handle(&m_image);
    // A width of zero is how the other methods know that there is no picture to draw.
    m_partWidth = StatePartWidth(m_image.GetWidth(), m_states);
    m_partHeight = m_image.GetHeight();
}

bool CSkinButton::SetButtonImage(UINT bitmapId, HINSTANCE instance, int fitWindow, BOOL keepLoaded)
{
    SetPicture(bitmapId, instance, keepLoaded, 5);
    if (m_partWidth == 0)
        return false;
    if (fitWindow && m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, m_partWidth, m_partHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return true;
}

bool CSkinButton::FixButtonRgn(BOOL redraw)
{
    if (m_hWnd == nullptr)
        return false;
    CImageHandle handle(&m_image);
    if (!handle.IsResourceValid() || m_partWidth == 0)
        return false;
    // The shape of the normal part: copy it into an image of its own and take its region.
    CSkinImage part;
    if (!part.Create(m_partWidth, m_partHeight, 32))
        return false;
    HDC partDc = part.GetDC();
    // Only the leftmost part is copied, so the window keeps one outline through all states.
    // Magenta, the key also used when painting, marks what lies outside.
    m_image.BitBlt(partDc, 0, 0, m_partWidth, m_partHeight, 0, 0, SRCCOPY);
    part.ReleaseDC();
    CRgn region;
    region.Attach(part.CreateImageRegion(RGB(255, 0, 255)));
    return ApplyWindowRegion(*this, region, redraw);
}

// The order of the tests is the priority: disabled beats pressed, pressed beats hover, hover beats
// focus. A focused button under the mouse therefore shows hover, and focus comes back when the
// mouse leaves.
int CSkinButton::CurrentState() const
{
    if (m_hWnd == nullptr)
        return SKIN_STATE_NORMAL;
    if (!::IsWindowEnabled(m_hWnd))
        return SKIN_STATE_DISABLED;
    const LRESULT buttonState = ::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0);
    if (buttonState & BST_PUSHED)
        return SKIN_STATE_PRESSED;
    if (m_hover)
        return SKIN_STATE_HOVER;
    if (::GetFocus() == m_hWnd)
        return SKIN_STATE_FOCUS;
    return SKIN_STATE_NORMAL;
}

void CSkinButton::PaintButton(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CImageHandle handle(&m_image);
    const int state = CurrentState();
    if (handle.IsResourceValid() && m_partWidth > 0) {
        // Parts start at multiples of the part width: part 2 of a strip with 60-pixel parts is
        // read from x = 120.
        const int part = SkinStatePart(static_cast<SkinState>(state), StateCount());
        m_image.AlphaDrawImage(dc, 0, 0, m_partWidth, m_partHeight, part * m_partWidth, 0, RGB(255, 0, 255));
    } else {
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    }
    DrawCaption(dc, client, state);
}

void CSkinButton::DrawCaption(CDC* dc, const CRect& rect, int state)
{
    if (m_partWidth > 0)
        return;  // the picture carries its own caption
    CString caption;
    GetWindowText(caption);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(state == SKIN_STATE_DISABLED ? ::GetSysColor(COLOR_GRAYTEXT) : ::GetSysColor(COLOR_BTNTEXT));
    CRect area(rect);
    dc->DrawText(caption, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT drawItem) { PaintButton(CDC::FromHandle(drawItem->hDC)); }

void CSkinButton::OnPaint()
{
    CPaintDC paint(this);
    // The key colour shows what lies behind: the parent's face where no region cuts it.
    PaintButton(&paint);
}

// Says the background is done, so nothing is filled before OnPaint and the button does not
// flicker.
BOOL CSkinButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CSkinButton::OnMouseMove(UINT, CPoint)
{
    // Windows sends WM_MOUSELEAVE once per request, so tracking is asked for again at each entry;
    // further moves inside cause no repaint here.
    if (!m_hover) {
        m_hover = true;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        Invalidate(FALSE);
    }
    // The button's own procedure still needs the move, to follow a press dragged off the button
    // and back.
    Default();
}

LRESULT CSkinButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_hover = false;
    Invalidate(FALSE);
    return 0;
}

LRESULT CSkinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CButton::WindowProc(message, wParam, lParam);
    // The button's own procedure changes the pushed state and focus without painting an
    // owner-drawn button itself: show the new state once it has run.
    switch (message) {
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_CAPTURECHANGED:
        // The handle may be gone if handling the message destroyed the window.
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    default:
        break;
    }
    return result;
}
