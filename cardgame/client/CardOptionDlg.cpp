#include "CardOptionDlg.h"

#include "Resource.h"

#include <cstdio>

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
    SetWindowRgn(::CreateRoundRectRgn(1, 1, window.Width() - 2, window.Height() + 10, 12, 12), TRUE);
    CSkinDialogEx::OnInitDialog();
    SetWindowText("游戏配置");
    if (m_cardSpace < 10 || m_cardSpace > 30)
        m_cardSpace = 30;
    CheckDlgButton(IDC_OPTION_SOUND, m_sound == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTION_WATCH, m_allowWatch == 1 ? BST_CHECKED : BST_UNCHECKED);
    HWND combo = ::GetDlgItem(m_hWnd, IDC_OPTION_SPACE);
    for (unsigned value = 10; value <= 30; ++value) {
        char text[16];
        std::snprintf(text, sizeof text, "%2ld", static_cast<long>(value));
        const int index =
            static_cast<int>(::SendMessageA(combo, CB_INSERTSTRING, value - 10, reinterpret_cast<LPARAM>(text)));
        ::SendMessageA(combo, CB_SETITEMDATA, index, value);
        if (value == m_cardSpace)
            ::SendMessageA(combo, CB_SETCURSEL, index, 0);
    }
    return TRUE;
}

void CCardOptionDlg::OnOK()
{
    m_sound = IsDlgButtonChecked(IDC_OPTION_SOUND) == BST_CHECKED ? 1 : 0;
    m_allowWatch = IsDlgButtonChecked(IDC_OPTION_WATCH) == BST_CHECKED ? 1 : 0;
    HWND combo = ::GetDlgItem(m_hWnd, IDC_OPTION_SPACE);
    const LRESULT selection = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selection != CB_ERR)
        m_cardSpace = static_cast<unsigned>(::SendMessageA(combo, CB_GETITEMDATA, selection, 0));
    CSkinDialogEx::OnOK();
}
