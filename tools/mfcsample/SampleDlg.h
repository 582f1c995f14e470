// The sample dialog: a voice choice, an owner-drawn start button and a running clock.
#pragma once
#include "mfc/afxwin.h"

#include "SampleButton.h"

class CSampleDlg : public CDialog
{
public:
    CSampleDlg();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT id);
    afx_msg void OnStart();
    afx_msg HCURSOR OnQueryDragIcon();
    DECLARE_MESSAGE_MAP()

private:
    void ShowElapsed();

    CSampleButton m_startButton;
    CComboBox m_voiceCombo;
    HICON m_icon = nullptr;
    int m_seconds = 0;
};
