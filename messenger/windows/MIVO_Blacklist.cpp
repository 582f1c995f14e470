/*
 * Shows a title and a text with one or two buttons, and sends OK, cancel, the close button and
 * WM_CLOSE alike through Dismiss, so a required lobby notice does not depend on how the box was
 * closed. The setters must be called before the box opens, since OnInitDialog reads the text and
 * the OK-only flag just once.
 */
#include "MIVO_Blacklist.h"

#include "CopyDataLink.h"
#include "ExceptionLog.h"
#include "LobbyShareView.h"
#include "Resource.h"
#include "SkinDialogParts.h"

namespace {

const char kSource[] = "MIVO_Blacklist";

}  // namespace

BEGIN_MESSAGE_MAP(CMIVO_Blacklist, CMIVO_SkinDlg)
    ON_WM_CTLCOLOR()
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_DIALOG_CLOSE, OnCancel)
END_MESSAGE_MAP()

CMIVO_Blacklist::CMIVO_Blacklist() : CMIVO_SkinDlg(IDD_MESSAGE_BOX, nullptr) {}

CMIVO_Blacklist::~CMIVO_Blacklist() = default;

void CMIVO_Blacklist::DoDataExchange(CDataExchange* dx)
{
    CMIVO_SkinDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_DIALOG_CLOSE, m_closeButton);
    DDX_Control(dx, IDOK, m_okButton);
    DDX_Control(dx, IDCANCEL, m_cancelButton);
}

BOOL CMIVO_Blacklist::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CMIVO_SkinDlg::OnInitDialog();
        SetWindowText(m_title);
        LayOutCloseButton(*this, m_closeButton);
        LayOutTextButton(m_okButton, "确定");
        LayOutTextButton(m_cancelButton, "取消");
        if (m_okOnly) {
            CRect client, ok;
            GetClientRect(&client);
            m_okButton.GetWindowRect(&ok);
            // GetWindowRect gives screen coordinates but MoveWindow expects the parent's client
            // coordinates. In a client area 300 wide, an 80-wide button then goes to x = (300 -
            // 80) / 2 = 110.
            ScreenToClient(&ok);
            m_okButton.MoveWindow((client.Width() - ok.Width()) / 2, ok.top, ok.Width(), ok.Height(), TRUE);
            m_cancelButton.EnableWindow(FALSE);
            m_cancelButton.ShowWindow(SW_HIDE);
        }
        SetDlgItemText(IDC_BOX_TEXT, m_text.c_str());
        return TRUE;
    });
}

HBRUSH CMIVO_Blacklist::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    if (kind == CTLCOLOR_STATIC && window && window->GetDlgCtrlID() == IDC_BOX_TEXT)
        return LabelColours(dc, m_labelBrush, BackgroundColour());
    return CMIVO_SkinDlg::OnCtlColor(dc, window, kind);
}

void CMIVO_Blacklist::Dismiss(int result)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // The defaults, no lobby and kind -1, keep ordinary boxes silent.
        if (m_lobby && m_noticeKind == 0) {
            CCopyDataLink link(*m_lobby);
            // The notice goes out before EndDialog, while this window can still be named as the
            // sender.
            link.SetSender(m_hWnd);
            CLobbyReporter(link).NoticeClosed();
        }
        EndDialog(result);
    });
}

void CMIVO_Blacklist::OnOK() { Dismiss(IDOK); }

// Cancel, the close button and Escape.
void CMIVO_Blacklist::OnCancel() { Dismiss(IDCANCEL); }

// Calls Dismiss directly, so WM_CLOSE ends the box even when the cancel button is disabled.
void CMIVO_Blacklist::OnClose() { Dismiss(IDCANCEL); }
