// Skinned dialogs: the skin's face colour and font. CSkinDialog::OnInitDialog must run first
// in an override (it runs the platform's own initialisation).
#pragma once

#include "mfc/afxwin.h"

class CSkinDialog : public CDialog
{
public:
    explicit CSkinDialog(UINT templateId, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_faceBrush;
};

class CSkinDialogEx : public CSkinDialog
{
public:
    explicit CSkinDialogEx(UINT templateId, CWnd* parent = nullptr) : CSkinDialog(templateId, parent) {}
};
