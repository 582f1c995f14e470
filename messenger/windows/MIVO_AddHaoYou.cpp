#include "MIVO_AddHaoYou.h"

#include "ContactCommands.h"
#include "ExceptionLog.h"
#include "Resource.h"
#include "SkinDialogParts.h"

namespace {

const char kSource[] = "MIVO_AddHaoYou";
const COLORREF kWarningColour = 0x0000FF;

}  // namespace

BEGIN_MESSAGE_MAP(CMIVO_AddHaoYou, CMIVO_SkinDlg)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_REQUEST_CLOSE, OnCloseButton)
    ON_BN_CLICKED(IDC_REQUEST_PROFILE, OnViewProfile)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMIVO_AddHaoYou::CMIVO_AddHaoYou(const tagFriendRequest& request, CFriendRequestAnswer& answer)
    : CMIVO_SkinDlg(IDD_FRIEND_REQUEST, nullptr), m_request(request), m_answer(answer)
{
    SetTitle("好友请求");
    SetCentreOnScreen(true);
    SetBringToTop(true);
}

void CMIVO_AddHaoYou::DoDataExchange(CDataExchange* dx)
{
    CMIVO_SkinDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_REQUEST_CLOSE, m_closeButton);
    DDX_Control(dx, IDC_REQUEST_PROFILE, m_profileButton);
    DDX_Control(dx, IDOK, m_acceptButton);
    DDX_Control(dx, IDCANCEL, m_refuseButton);
}

BOOL CMIVO_AddHaoYou::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CMIVO_SkinDlg::OnInitDialog();
        SetWindowText(m_title);
        LayOutCloseButton(*this, m_closeButton);
        LayOutTextButton(m_profileButton, "查看资料");
        LayOutTextButton(m_acceptButton, "同意");
        LayOutTextButton(m_refuseButton, "拒绝");
        SetDlgItemText(IDC_REQUEST_WHO, PromptText("%s 请求您加为好友", m_request.nickname).c_str());
        SetDlgItemText(IDC_REQUEST_TEXT, m_request.requestText.c_str());
        SetDlgItemText(IDC_REQUEST_WARNING, "注意：管理员不会主动加任何人为好\r\n友，请警惕诈骗信息。");
        return TRUE;
    });
}

// Escape refuses wherever the focus is: the request text is a multi-line edit, which would turn
// Escape into WM_CLOSE, the close button's path that leaves the request unanswered.
BOOL CMIVO_AddHaoYou::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        OnCancel();
        return TRUE;
    }
    return CMIVO_SkinDlg::PreTranslateMessage(msg);
}

HBRUSH CMIVO_AddHaoYou::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    const int id = window ? window->GetDlgCtrlID() : 0;
    if (id == IDC_REQUEST_WARNING || id == IDC_REQUEST_WHO || id == IDC_REQUEST_TEXT ||
        id == IDC_REQUEST_REFUSE_ALWAYS) {
        if (id == IDC_REQUEST_WARNING)
            dc->SetTextColor(kWarningColour);
        return LabelColours(dc, m_labelBrush, BackgroundColour());
    }
    return CMIVO_SkinDlg::OnCtlColor(dc, window, kind);
}

// "同意": the dialog goes first; the answer may ask or tell more in boxes of its own.
void CMIVO_AddHaoYou::OnOK()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        EndDialog(IDOK);
        m_answer.Accept(m_request);
    });
}

// "拒绝", and Escape.
void CMIVO_AddHaoYou::OnCancel()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        m_answer.Refuse(m_request, IsDlgButtonChecked(IDC_REQUEST_REFUSE_ALWAYS) == BST_CHECKED);
        EndDialog(IDCANCEL);
    });
}

// Only closes: the request stays as it is, neither granted nor refused.
void CMIVO_AddHaoYou::OnCloseButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { EndDialog(IDCANCEL); });
}

// The system's close (Alt+F4) is the close button's, not a refusal.
void CMIVO_AddHaoYou::OnClose() { OnCloseButton(); }

void CMIVO_AddHaoYou::OnViewProfile()
{
    GuardedCallFrom(kSource, __LINE__, [&] { m_answer.ViewProfile(m_request); });
}
