// CPersonInfoDlg: another user's profile card: account, nickname, gender, charm, trade, age,
// height, education, zodiac, star sign, school, blood type, province, city, personal note,
// avatar and level, with a button to add the user as a friend. The friends window makes one
// modeless dialog per arriving card and destroys it when it posts WM_PROFILE_CLOSED. The card's
// fields come from the peer: they are shown as plain text, cut and clamped (tagProfileCard).
#pragma once
#include "EllipseButton.h"
#include "MIVO_SkinDlg.h"
#include "ContactPrompts.h"
#include "ContactSession.h"
#include "ProfileCard.h"
#include "SkinDialogParts.h"

class CFaceImgMgr;

// To the notify window when the dialog is closed: wParam the dialog object, lParam 0.
const UINT WM_PROFILE_CLOSED = 0x472;

class CPersonInfoDlg : public CMIVO_SkinDlg
{
public:
    CPersonInfoDlg(HWND notifyWindow, CWnd* parent);

    // Inputs, set before the dialog is created.
    void SetFaces(CFaceImgMgr& faces) { m_faces = &faces; }
    // What "加为好友" asks and sends through; without them the button does nothing.
    void SetContacts(IContactSession& session, IContactPrompts& prompts)
    {
        m_session = &session;
        m_prompts = &prompts;
    }
    void SetCard(const tagProfileCard& card) { m_card = card; }
    void SetShowAddButton(int show) { m_showAddButton = show; }
    void SetFriendCount(int count) { m_friendCount = count; }
    void SetLimitCheck(bool checkLimit, bool removeAtLimit)
    {
        m_checkLimit = checkLimit;
        m_removeAtLimit = removeAtLimit;
    }
    const tagProfileCard& Card() const { return m_card; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnPaint();
    afx_msg void OnAddFriend();
    afx_msg void OnCloseDialog();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    void ShowTexts();
    void PaintAvatarAndLevel(CDC* dc);

    HWND m_notifyWindow;
    CFaceImgMgr* m_faces = nullptr;
    IContactSession* m_session = nullptr;
    IContactPrompts* m_prompts = nullptr;
    int m_showAddButton = 1;
    int m_friendCount = 0;
    bool m_checkLimit = false;
    bool m_removeAtLimit = false;
    tagProfileCard m_card;
    CEllipseButton m_closeButton, m_addButton, m_dismissButton;
    CBrush m_labelBrush;
};
