/*
 * Runs two timers on a message-only window: a repeating one for the clock second and a one-shot
 * for the script's steps.
 */
#include "TableLinkWnd.h"

#include "GameFrameDlg.h"

BEGIN_MESSAGE_MAP(CTableLinkWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

bool CTableLinkWnd::CreateLink()
{
    return CreateEx(0, AfxRegisterWndClass(0), "GameFrameTableLink", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr) !=
           FALSE;
}

void CTableLinkWnd::ScheduleScript(UINT milliseconds) { SetTimer(TIMER_SCRIPT, milliseconds == 0 ? 1 : milliseconds); }

void CTableLinkWnd::StartClock(bool run)
{
    if (run == m_clockRunning)
        return;
    m_clockRunning = run;
    if (run)
        SetTimer(TIMER_CLOCK, 1000);
    else
        KillTimer(TIMER_CLOCK);
}

void CTableLinkWnd::OnTimer(UINT id)
{
    if (id == TIMER_CLOCK) {
        m_frame.OnClockSecond();
    } else if (id == TIMER_SCRIPT) {
        // Stopped before the steps run, because stopping it afterwards would cancel a timer they
        // had scheduled anew.
        KillTimer(TIMER_SCRIPT);
        m_frame.RunScriptSteps();
    }
}
