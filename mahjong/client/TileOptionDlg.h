// The option dialog: sound effects, watchers, and Mandarin or dialect voices. Set the three
// fields before DoModal and read them after IDOK; the dialog itself stores nothing.
#pragma once

#include "GameOptionDlg.h"

class CTileOptionDlg : public CGameOptionDlg
{
public:
    CTileOptionDlg();

    int useMandarin = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
