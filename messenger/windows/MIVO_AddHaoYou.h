// CMIVO_AddHaoYou: an incoming friend request: who asks and with what text, "同意", "拒绝" (also
// Escape), a check box to refuse this user for good, "查看资料" and a close button that leaves
// the request unanswered. The answers themselves are CFriendRequestAnswer's. Opened modally,
// centred and on top.
#pragma once
#include "EllipseButton.h"
#include "FriendRequest.h"
#include "MIVO_SkinDlg.h"

class CMIVO_AddHaoYou : public CMIVO_SkinDlg
{
public:
    CMIVO_AddHaoYou(const tagFriendRequest& request, CFriendRequestAnswer& answer);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnCloseButton();
    afx_msg void OnClose();
    afx_msg void OnViewProfile();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    tagFriendRequest m_request;
    CFriendRequestAnswer& m_answer;
    CEllipseButton m_closeButton;
    CEllipseButton m_profileButton;
    CEllipseButton m_acceptButton;
    CEllipseButton m_refuseButton;
    CBrush m_labelBrush;
};
