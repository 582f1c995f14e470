/*
 * Loads the settings into the dialog's controls and, when OK is pressed, reads them back into the
 * members for the caller.
 */
#include "CardOptionDlg.h"

#include "Resource.h"

#include <cstdio>

CCardOptionDlg::CCardOptionDlg() : CGameOptionDlg(IDD_CARD_OPTION, IDC_OPTION_SOUND, IDC_OPTION_WATCH)
{
    allowWatch = 0;
}

BOOL CCardOptionDlg::OnInitDialog()
{
    CRect window;
    GetWindowRect(&window);
    ApplyRoundedRegion(CRect(1, 1, window.Width() - 2, window.Height() + 10));
    CGameOptionDlg::OnInitDialog();
    SetWindowText("游戏配置");
    // Outside 10 to 30 the spacing becomes 30, so one entry of the list below matches it and is
    // selected.
    if (m_cardSpace < 10 || m_cardSpace > 30)
        m_cardSpace = 30;
    ShowSwitches();
    CWnd* combo = GetDlgItem(IDC_OPTION_SPACE);
    for (unsigned value = 10; combo != nullptr && value <= 30; ++value) {
        char text[16];
        std::snprintf(text, sizeof text, "%2ld", static_cast<long>(value));
        const LRESULT index = combo->SendMessage(CB_INSERTSTRING, value - 10, reinterpret_cast<LPARAM>(text));
        // The item data carries the number itself, so OnOK need not parse the text: 12 sits at
        // index 2 with data 12.
        combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), value);
        if (value == m_cardSpace)
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    return TRUE;
}

void CCardOptionDlg::OnOK()
{
    ReadSwitches();
    CWnd* combo = GetDlgItem(IDC_OPTION_SPACE);
    // Without a combo box or a selection, m_cardSpace keeps its value.
    const LRESULT selection = combo != nullptr ? combo->SendMessage(CB_GETCURSEL, 0, 0) : CB_ERR;
    if (selection != CB_ERR)
        m_cardSpace = static_cast<unsigned>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
    CGameOptionDlg::OnOK();
}
