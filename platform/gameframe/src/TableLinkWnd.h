// The table link's own hidden window: the frame's second for the game clocks and the timer of
// the table script's steps, apart from the game dialog's WM_TIMER (which the client owns).
#pragma once

#include "mfc/afxwin.h"

class CGameFrameDlg;

class CTableLinkWnd : public CWnd
{
public:
    enum : UINT_PTR
    {
        TIMER_CLOCK = 1,
        TIMER_SCRIPT = 2
    };

    explicit CTableLinkWnd(CGameFrameDlg& frame) : m_frame(frame) {}
    bool CreateLink();
    void ScheduleScript(UINT milliseconds);
    void StartClock(bool run);

protected:
    afx_msg void OnTimer(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CGameFrameDlg& m_frame;
    bool m_clockRunning = false;
};
