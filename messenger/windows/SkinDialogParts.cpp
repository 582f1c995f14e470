#include "SkinDialogParts.h"

#include "Resource.h"

namespace {

const int kCloseStates = 4;
const int kTextStates = 5;
const int kCloseInsetRight = 7;
const int kCloseInsetTop = 4;

}  // namespace

void SetUpCloseButton(CWnd& dialog, CEllipseButton& close)
{
    close.SetButtonImage(IDB_CLOSE_BUTTON, AfxGetResourceHandle(), kCloseStates, TRUE);
    CRect client;
    dialog.GetClientRect(&client);
    close.MoveWindow(client.right - close.GetWidth() - kCloseInsetRight, client.top + kCloseInsetTop, close.GetWidth(),
                     close.GetHeight(), TRUE);
}

void SetUpTextButton(CEllipseButton& button, LPCSTR caption)
{
    button.SetButtonImage(IDB_TEXT_BUTTON, AfxGetResourceHandle(), kTextStates, TRUE);
    button.SetButtonText(caption, true, 0);
}
