/*
 * Gives dialog controls their skin once their windows exist. Both layout functions set the picture
 * first and then size the button from it, so the picture decides the size and the caller or the
 * template just the position.
 */
#include "SkinDialogParts.h"

#include "Resource.h"

namespace {

// A null name yields the module of the process's executable, so the button bitmaps are looked up
// there.
HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

}  // namespace

void LayOutCloseButton(CWnd& dialog, CEllipseButton& closeButton)
{
    closeButton.SetButtonImage(IDB_DIALOG_CLOSE, Module(), 4, TRUE);
    CRect client;
    dialog.GetClientRect(&client);
    // In a client area 300 wide, a button 20 wide gets its left edge at 300 - 20 - 7 = 273.
    closeButton.MoveWindow(client.right - closeButton.GetWidth() - 7, client.top + 4, closeButton.GetWidth(),
                           closeButton.GetHeight(), TRUE);
}

void LayOutTextButton(CEllipseButton& button, const char* caption)
{
    CRect place;
    // GetWindowRect answers in screen coordinates but MoveWindow expects the parent's, hence the
    // conversion.
    button.GetWindowRect(&place);
    if (CWnd* parent = button.GetParent())
        parent->ScreenToClient(&place);
    button.SetButtonImage(IDB_DIALOG_BUTTON, Module(), 5, TRUE);
    button.SetButtonText(caption, true, 0);
    button.MoveWindow(place.left, place.top, button.GetWidth(), button.GetHeight(), TRUE);
}

// The caller keeps ownership of the brush and must keep it alive while the returned handle is in
// use. Once the brush exists, a different background has no effect.
HBRUSH LabelColours(CDC* dc, CBrush& brush, COLORREF background)
{
    if (!brush.GetSafeHandle())
        brush.CreateSolidBrush(background);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}
