// CGameOptionDlg: what the game clients' option dialogs share. A skinned modal dialog without a
// parent whose OK and Cancel buttons (IDOK, IDCANCEL) are skinned buttons, with the two switches
// of every game, sound effects and watchers, as check boxes. The client's OnOptionDialog hook
// sets the fields before DoModal and reads them after IDOK.
#pragma once

#include "SkinButton.h"
#include "SkinDialog.h"

class CGameOptionDlg : public CSkinDialogEx
{
public:
    int soundEnabled = 1;  // 1: sound effects on
    int allowWatch = 1;    // 1: watchers may look on

protected:
    CGameOptionDlg(UINT templateId, UINT soundCheckBox, UINT watchCheckBox);
    void DoDataExchange(CDataExchange* dx) override;
    // Each check box checked exactly when its field is 1, and each field 1 exactly when its box
    // is checked.
    void ShowSwitches();
    void ReadSwitches();
    // The window's region: a rounded rectangle with 12 x 12 corners.
    void ApplyRoundedRegion(const CRect& box);

    CSkinButton m_okButton;
    CSkinButton m_cancelButton;

private:
    UINT m_soundCheckBox;
    UINT m_watchCheckBox;
};
