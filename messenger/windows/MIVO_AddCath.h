// CMIVO_AddCath: the confirmation to add a user as a friend, with the verification text the user
// types (at most 200 characters). With the send flag (the lobby's proposal) the dialog sends the
// request itself on "添加"; otherwise the caller reads RequestText() and sends it.
#pragma once
#include <string>

#include "EllipseButton.h"
#include "LobbyRecords.h"
#include "MIVO_SkinDlg.h"
#include "SkinRichEdit.h"

class IContactSession;

class CMIVO_AddCath : public CMIVO_SkinDlg
{
public:
    CMIVO_AddCath(const tagFriendProposal& who, IContactSession& session);

    void SetSendsRequest(bool sends) { m_sendsRequest = sends; }
    const std::string& RequestText() const { return m_requestText; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnCloseButton();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    tagFriendProposal m_who;
    IContactSession& m_session;
    bool m_sendsRequest = false;
    std::string m_requestText;
    CSkinRichEdit m_text;
    CEllipseButton m_closeButton;
    CEllipseButton m_addButton;
    CEllipseButton m_cancelButton;
    CBrush m_labelBrush;
};
