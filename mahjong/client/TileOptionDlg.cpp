#include "TileOptionDlg.h"

#include "Resource.h"

namespace {

constexpr int kOptionCorner = 12;

}  // namespace

CTileOptionDlg::CTileOptionDlg() : CSkinDialogEx(IDD_TILE_OPTION, nullptr) {}

void CTileOptionDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDOK, okButton);
    DDX_Control(dx, IDCANCEL, cancelButton);
}

BOOL CTileOptionDlg::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    CheckDlgButton(IDC_OPTION_SOUND, soundEnabled == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTION_WATCH, allowWatch == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Inserted at the end, not added: the combo box is sorted, and the order must stay.
    CWnd* language = GetDlgItem(IDC_OPTION_LANGUAGE);
    if (language != nullptr) {
        language->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("使用普通话"));
        language->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("使用方言"));
        language->SendMessage(CB_SETCURSEL, useMandarin == 1 ? 0 : 1, 0);
    }
    ApplyRoundedRegion();
    return TRUE;
}

void CTileOptionDlg::ApplyRoundedRegion()
{
    CRect client;
    GetClientRect(&client);
    ApplyRoundRegion(*this, CRect(0, 0, client.Width() - 2, client.Height() + 10), kOptionCorner);
}

void CTileOptionDlg::OnOK()
{
    soundEnabled = IsDlgButtonChecked(IDC_OPTION_SOUND) == BST_CHECKED ? 1 : 0;
    allowWatch = IsDlgButtonChecked(IDC_OPTION_WATCH) == BST_CHECKED ? 1 : 0;
    CWnd* language = GetDlgItem(IDC_OPTION_LANGUAGE);
    useMandarin = language != nullptr && language->SendMessage(CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
    CSkinDialogEx::OnOK();
}
