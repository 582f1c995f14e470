#pragma once
// CCardOptionDlg: the modal game settings (sound effects, allowing watchers). The card spacing
// is chosen in a hidden combo box and the order flag passes through unchanged. Fill the four
// values, DoModal, read them after IDOK.
#include "SkinButton.h"
#include "SkinDialog.h"

class CCardOptionDlg : public CSkinDialogEx
{
public:
    CCardOptionDlg();

    BOOL OnInitDialog() override;

    int m_deasilOrder = 1;
    int m_sound = 1;
    unsigned m_cardSpace = 30;
    int m_allowWatch = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
};
