/*
 * Paints a dialog in the skin's colours: the background is filled directly, while static, button
 * and dialog controls get a matching brush with transparent text over it.
 */
#include "SkinDialog.h"

#include "SkinAttribute.h"

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // CreateSolidBrush needs an empty CBrush, so the old handle goes first when the same dialog
    // object is opened again.
    m_faceBrush.DeleteObject();
    m_faceBrush.CreateSolidBrush(CSkinAttribute::m_crBackground);
    if (CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr)
        SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(CSkinAttribute::m_DefaultFont.GetSafeHandle()),
                                 FALSE);
    return TRUE;
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, CSkinAttribute::m_crBackground);
    return TRUE;
}

HBRUSH CSkinDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_DLG || ctlColor == CTLCOLOR_BTN) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(CSkinAttribute::m_crText);
        // Windows only borrows this brush, so it has to stay alive as a member.
        return static_cast<HBRUSH>(m_faceBrush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}
