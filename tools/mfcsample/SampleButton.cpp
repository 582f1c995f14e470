/*
 * Paints the button from the state flags that come with each draw request, from back to front:
 * background, rounded face, caption, then the focus rectangle.
 */
#include "SampleButton.h"

void CSampleButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    CRect face(drawItem->rcItem);
    bool pressed = (drawItem->itemState & ODS_SELECTED) != 0;
    // The rounded face leaves the corners uncovered, so they get the dialog's colour first.
    dc->FillSolidRect(&face, ::GetSysColor(COLOR_BTNFACE));
    CBrush brush(pressed ? RGB(0x1E, 0x50, 0x8C) : RGB(0x3A, 0x7B, 0xC8));
    CPen pen(PS_SOLID, 1, RGB(0x14, 0x3C, 0x6E));
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->RoundRect(&face, CPoint(8, 8));
    // The old pen and brush go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);

    CString caption;
    GetWindowText(caption);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
    if (pressed)
        face.OffsetRect(1, 1);
    dc->DrawText(caption, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    if (drawItem->itemState & ODS_FOCUS) {
        CRect focus(drawItem->rcItem);
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}
