// The option dialog: sound effects, watchers, and Mandarin or dialect voices. Set the three
// fields before DoModal and read them after IDOK; the dialog itself stores nothing.
#pragma once

#include "SkinControls.h"

class CTileOptionDlg : public CSkinDialogEx
{
public:
    CTileOptionDlg();

    int soundEnabled = 1;
    int allowWatch = 1;
    int useMandarin = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ApplyRoundedRegion();

    CSkinButton okButton;
    CSkinButton cancelButton;
};
