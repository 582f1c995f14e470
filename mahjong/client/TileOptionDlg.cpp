/*
 * Adds a language choice to the shared option dialog: OnInitDialog fills the controls from the
 * members and OnOK reads them back.
 */
#include "TileOptionDlg.h"

#include "Resource.h"

CTileOptionDlg::CTileOptionDlg() : CGameOptionDlg(IDD_TILE_OPTION, IDC_OPTION_SOUND, IDC_OPTION_WATCH) {}

BOOL CTileOptionDlg::OnInitDialog()
{
    CGameOptionDlg::OnInitDialog();
    ShowSwitches();
    // Inserted at the end, not added: the combo box is sorted, and the order must stay.
    CWnd* language = GetDlgItem(IDC_OPTION_LANGUAGE);
    if (language != nullptr) {
        language->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("使用普通话"));
        language->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("使用方言"));
        // Index 0 is Mandarin and 1 dialect, matching the insertion order above; OnOK relies on
        // it.
        language->SendMessage(CB_SETCURSEL, useMandarin == 1 ? 0 : 1, 0);
    }
    CRect client;
    GetClientRect(&client);
    ApplyRoundedRegion(CRect(0, 0, client.Width() - 2, client.Height() + 10));
    return TRUE;
}

void CTileOptionDlg::OnOK()
{
    // Read before the base OnOK ends the dialog. A missing combo box or no selection counts as
    // dialect.
    ReadSwitches();
    CWnd* language = GetDlgItem(IDC_OPTION_LANGUAGE);
    useMandarin = language != nullptr && language->SendMessage(CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
    CGameOptionDlg::OnOK();
}
