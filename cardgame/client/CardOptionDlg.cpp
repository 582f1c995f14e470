#include "CardOptionDlg.h"

#include "Resource.h"

#include <cstdio>

#include "WindowRegion.h"

namespace {

constexpr int kOptionCorner = 12;

}  // namespace

CCardOptionDlg::CCardOptionDlg() : CSkinDialogEx(IDD_CARD_OPTION, nullptr) {}

void CCardOptionDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOK);
    DDX_Control(dx, IDCANCEL, m_btCancel);
}

BOOL CCardOptionDlg::OnInitDialog()
{
    CRect window;
    GetWindowRect(&window);
    ApplyRoundRegion(*this, CRect(1, 1, window.Width() - 2, window.Height() + 10), kOptionCorner);
    CSkinDialogEx::OnInitDialog();
    SetWindowText("游戏配置");
    if (m_cardSpace < 10 || m_cardSpace > 30)
        m_cardSpace = 30;
    CheckDlgButton(IDC_OPTION_SOUND, m_sound == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTION_WATCH, m_allowWatch == 1 ? BST_CHECKED : BST_UNCHECKED);
    CWnd* combo = GetDlgItem(IDC_OPTION_SPACE);
    for (unsigned value = 10; combo != nullptr && value <= 30; ++value) {
        char text[16];
        std::snprintf(text, sizeof text, "%2ld", static_cast<long>(value));
        const LRESULT index = combo->SendMessage(CB_INSERTSTRING, value - 10, reinterpret_cast<LPARAM>(text));
        combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), value);
        if (value == m_cardSpace)
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    return TRUE;
}

void CCardOptionDlg::OnOK()
{
    m_sound = IsDlgButtonChecked(IDC_OPTION_SOUND) == BST_CHECKED ? 1 : 0;
    m_allowWatch = IsDlgButtonChecked(IDC_OPTION_WATCH) == BST_CHECKED ? 1 : 0;
    CWnd* combo = GetDlgItem(IDC_OPTION_SPACE);
    const LRESULT selection = combo != nullptr ? combo->SendMessage(CB_GETCURSEL, 0, 0) : CB_ERR;
    if (selection != CB_ERR)
        m_cardSpace = static_cast<unsigned>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
    CSkinDialogEx::OnOK();
}
