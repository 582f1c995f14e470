// CMIVO_Blacklist: the messenger's message and confirmation box: a title, a text, OK and cancel
// (or a single centred OK), and a close button. The duplicate-login box also tells the lobby when
// it is dismissed, whichever way. Set its fields, then DoModal or Create.
#pragma once
#include <string>

#include "EllipseButton.h"
#include "MIVO_SkinDlg.h"

class CLobbyShareView;

class CMIVO_Blacklist : public CMIVO_SkinDlg
{
public:
    CMIVO_Blacklist();
    ~CMIVO_Blacklist() override;

    void SetText(const std::string& text) { m_text = text; }
    void SetOkOnly(bool okOnly) { m_okOnly = okOnly; }
    // With a lobby and notice kind 0 the box sends HOSTMSG_NOTICE_CLOSED when it is dismissed.
    void SetNotifyLobby(const CLobbyShareView* lobby, int noticeKind)
    {
        m_lobby = lobby;
        m_noticeKind = noticeKind;
    }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Dismiss(int result);

    std::string m_text;
    bool m_okOnly = false;
    const CLobbyShareView* m_lobby = nullptr;
    int m_noticeKind = -1;
    CEllipseButton m_closeButton;
    CEllipseButton m_okButton;
    CEllipseButton m_cancelButton;
    CBrush m_labelBrush;
};
