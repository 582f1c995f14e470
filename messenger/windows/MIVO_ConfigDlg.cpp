/*
 * Moves four int switches between a tagConfigSwitches and a dialog's check boxes through one table
 * that pairs a control id with a member pointer. OnInitDialog sets the boxes from m_switches, OnOK
 * reads them back, and OnCtlColor uses the same table to find the controls it colours. A new row
 * in the table is therefore shown, stored and coloured without further code.
 */
#include "MIVO_ConfigDlg.h"

#include "ExceptionLog.h"
#include "Resource.h"

namespace {

const char kSource[] = "MIVO_ConfigDlg";

struct tagSwitchBox
{
    UINT id;
    int tagConfigSwitches::*value;
};

const tagSwitchBox kBoxes[] = {
    {IDC_REFUSE_ALL_REQUESTS, &tagConfigSwitches::refuseAllAddRequest},
    {IDC_NO_PRESENCE_NOTICES, &tagConfigSwitches::notNotifyFriendPresent},
    {IDC_CLOSE_AFTER_SENDING, &tagConfigSwitches::closeWndAfterSendChatInfo},
    {IDC_REFUSE_INVITATIONS, &tagConfigSwitches::refuseAllJoinGame},
};

}  // namespace

BEGIN_MESSAGE_MAP(CMIVO_ConfigDlg, CMIVO_SkinDlg)
    ON_BN_CLICKED(IDC_SETTINGS_CLOSE, OnCloseButton)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMIVO_ConfigDlg::CMIVO_ConfigDlg(CWnd* parent) : CMIVO_SkinDlg(IDD_SETTINGS, parent) {}

void CMIVO_ConfigDlg::DoDataExchange(CDataExchange* dx)
{
    CMIVO_SkinDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_SETTINGS_CLOSE, m_closeButton);
    DDX_Control(dx, IDOK, m_okButton);
    DDX_Control(dx, IDCANCEL, m_cancelButton);
}

BOOL CMIVO_ConfigDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CMIVO_SkinDlg::OnInitDialog();
        SetWindowText(m_title);
        LayOutCloseButton(*this, m_closeButton);
        LayOutTextButton(m_okButton, "确定");
        LayOutTextButton(m_cancelButton, "取消");
        // Any nonzero value ticks the box, and OnOK stores plain 0 or 1: a switch that came in as
        // 5 shows ticked and goes back as 1.
        for (const tagSwitchBox& box : kBoxes)
            CheckDlgButton(box.id, m_switches.*box.value != 0 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    });
}

void CMIVO_ConfigDlg::OnOK()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        for (const tagSwitchBox& box : kBoxes)
            m_switches.*box.value = IsDlgButtonChecked(box.id) == BST_CHECKED ? 1 : 0;
        EndDialog(IDOK);
    });
}

void CMIVO_ConfigDlg::OnCloseButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { EndDialog(IDCANCEL); });
}

HBRUSH CMIVO_ConfigDlg::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        for (const tagSwitchBox& box : kBoxes) {
            // Controls outside the table, and a null window, fall through to the base class's
            // colours below.
            if (window && window->GetDlgCtrlID() == static_cast<int>(box.id))
                return LabelColours(dc, m_labelBrush, m_background);
        }
        return CMIVO_SkinDlg::OnCtlColor(dc, window, ctlColor);
    });
}
