/*
 * Shows a picture button that takes the size and outline of its picture and can draw a caption of
 * its own in a chosen colour. SetButtonImage sets the picture and the window's shape,
 * SetButtonText the caption.
 */
#include "EllipseButton.h"

#include "SkinAttribute.h"
#include "SkinStates.h"

bool CEllipseButton::SetButtonImage(UINT bitmapId, HINSTANCE instance, int states, BOOL keepLoaded)
{
    if (states != SKIN_STATES_WITH_FOCUS && states != SKIN_STATES_WITHOUT_FOCUS)
        states = SKIN_STATES_WITH_FOCUS;
    SetPicture(bitmapId, instance, keepLoaded, states);
    // Without a window the picture is kept but sizing and shaping are skipped; the result then
    // tells only whether a picture was found.
    if (m_partWidth == 0 || m_hWnd == nullptr)
        return m_partWidth != 0;
    SetWindowPos(nullptr, 0, 0, m_partWidth, m_partHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FixButtonRgn(TRUE);
    return true;
}

void CEllipseButton::SetButtonText(LPCSTR caption, bool show, COLORREF colour)
{
    m_caption = caption ? caption : "";
    m_showCaption = show;
    m_captionColour = colour;
    if (m_hWnd != nullptr) {
        SetWindowText(m_caption);
        Invalidate(FALSE);
    }
}

void CEllipseButton::DrawCaption(CDC* dc, const CRect& rect, int state)
{
    if (!m_showCaption || m_caption.IsEmpty())
        return;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(state == SKIN_STATE_DISABLED ? RGB(128, 128, 128) : m_captionColour);
    CFont* oldFont = nullptr;
    if (CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr)
        oldFont = dc->SelectObject(&CSkinAttribute::m_DefaultFont);
    CRect area(rect);
    // The text moves one pixel right and down while the button is pressed.
    if (state == SKIN_STATE_PRESSED)
        area.OffsetRect(1, 1);
    dc->DrawText(m_caption, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}
