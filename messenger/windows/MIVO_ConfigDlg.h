// CMIVO_ConfigDlg: the settings dialog of the four general switches of config.ini's [Config].
// The friends window sets the current values, runs it modally and takes the values back when it
// ends with OK; Cancel and the close button leave them as they were given.
#pragma once
#include "EllipseButton.h"
#include "MIVO_SkinDlg.h"
#include "SkinDialogParts.h"

// The four switches, each an int used as a bool; the defaults of a dialog given no values.
struct tagConfigSwitches
{
    int refuseAllAddRequest = 0;
    int notNotifyFriendPresent = 1;
    int closeWndAfterSendChatInfo = 0;
    int refuseAllJoinGame = 0;
};

class CMIVO_ConfigDlg : public CMIVO_SkinDlg
{
public:
    explicit CMIVO_ConfigDlg(CWnd* parent = nullptr);

    void SetSwitches(const tagConfigSwitches& switches) { m_switches = switches; }
    const tagConfigSwitches& Switches() const { return m_switches; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnCloseButton();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    tagConfigSwitches m_switches;
    CEllipseButton m_closeButton, m_okButton, m_cancelButton;
    CBrush m_labelBrush;
};
