#pragma once
// CCardOptionDlg: the modal game settings (sound effects, allowing watchers). The card spacing
// is chosen in a hidden combo box and the order flag passes through unchanged. Fill the four
// values, DoModal, read them after IDOK.
#include "GameOptionDlg.h"

class CCardOptionDlg : public CGameOptionDlg
{
public:
    CCardOptionDlg();

    BOOL OnInitDialog() override;

    int m_deasilOrder = 1;
    unsigned m_cardSpace = 30;

protected:
    void OnOK() override;
};
