/*
 * Asks the user to confirm adding a friend and collects the text to send along. OnInitDialog fills
 * the controls from the proposal, and OnOK stores the typed text, then calls the session if the
 * send flag is set. Cancelling or closing stores nothing, so RequestText stays empty in that case.
 * The session is held by reference and must outlive the dialog.
 */
#include "MIVO_AddCath.h"

#include "ContactPrompts.h"
#include "ContactSession.h"
#include "ExceptionLog.h"
#include "Resource.h"
#include "SkinDialogParts.h"

namespace {

const char kSource[] = "MIVO_AddCath";
const long kRequestCharacters = 200;

}  // namespace

BEGIN_MESSAGE_MAP(CMIVO_AddCath, CMIVO_SkinDlg)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_ADD_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CMIVO_AddCath::CMIVO_AddCath(const tagFriendProposal& who, IContactSession& session)
    : CMIVO_SkinDlg(IDD_ADD_FRIEND, nullptr), m_who(who), m_session(session)
{
    SetTitle("添加好友");
}

void CMIVO_AddCath::DoDataExchange(CDataExchange* dx)
{
    CMIVO_SkinDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADD_TEXT, m_text);
    DDX_Control(dx, IDC_ADD_CLOSE, m_closeButton);
    DDX_Control(dx, IDOK, m_addButton);
    DDX_Control(dx, IDCANCEL, m_cancelButton);
}

BOOL CMIVO_AddCath::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The base call comes first because the data exchange it triggers attaches the control
        // members that the layout calls below use.
        CMIVO_SkinDlg::OnInitDialog();
        SetWindowText(m_title);
        LayOutCloseButton(*this, m_closeButton);
        LayOutTextButton(m_addButton, "添加");
        LayOutTextButton(m_cancelButton, "取消");
        SetDlgItemText(IDC_ADD_PROMPT, PromptText("您将添加 %s 为好友", m_who.nickname).c_str());
        m_text.SetReadOnly(FALSE);
        m_text.LimitText(kRequestCharacters);
        m_text.SetFocus();
        return FALSE;  // the focus is in the text
    });
}

HBRUSH CMIVO_AddCath::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    // Windows also reports read-only and disabled edit controls as static, so they would get the
    // label colours too.
    if (kind == CTLCOLOR_STATIC)
        return LabelColours(dc, m_labelBrush, BackgroundColour());
    return CMIVO_SkinDlg::OnCtlColor(dc, window, kind);
}

void CMIVO_AddCath::OnOK()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CString text;
        m_text.GetTranslateText(text, true);
        // Copied into a member because the edit control is gone once the dialog has closed, while
        // the caller may still read the text.
        m_requestText = static_cast<LPCSTR>(text);
        if (m_sendsRequest)
            m_session.AddFriend(m_who.account, m_requestText, m_who.nickname, m_who.userId, m_who.experience,
                                m_who.faceId, m_who.genderText);
        EndDialog(IDOK);
    });
}

void CMIVO_AddCath::OnCloseButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { EndDialog(IDCANCEL); });
}
