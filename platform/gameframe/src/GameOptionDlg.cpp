/*
 * Carries two option switches between a dialog's check boxes and the integers soundEnabled and
 * allowWatch: ShowSwitches fills the boxes, ReadSwitches takes them back.
 */
#include "GameOptionDlg.h"

#include "WindowRegion.h"

namespace {

constexpr int kCorner = 12;

}  // namespace

CGameOptionDlg::CGameOptionDlg(UINT templateId, UINT soundCheckBox, UINT watchCheckBox)
    : CSkinDialogEx(templateId, nullptr), m_soundCheckBox(soundCheckBox), m_watchCheckBox(watchCheckBox)
{}

void CGameOptionDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_okButton);
    DDX_Control(dx, IDCANCEL, m_cancelButton);
}

void CGameOptionDlg::ShowSwitches()
{
    // Only the value 1 ticks a box; another number shows as off and comes back from ReadSwitches
    // as 0.
    CheckDlgButton(m_soundCheckBox, soundEnabled == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_watchCheckBox, allowWatch == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CGameOptionDlg::ReadSwitches()
{
    soundEnabled = IsDlgButtonChecked(m_soundCheckBox) == BST_CHECKED ? 1 : 0;
    allowWatch = IsDlgButtonChecked(m_watchCheckBox) == BST_CHECKED ? 1 : 0;
}

void CGameOptionDlg::ApplyRoundedRegion(const CRect& box) { ApplyRoundRegion(*this, box, kCorner); }
