// Pumping for the timer tests: the window-less thread timer's WM_TIMER messages are tallied as
// they go by, so a test can wait for what the timer does instead of counting within a time.
#pragma once
#include <windows.h>

#include <functional>
#include <set>

struct tagTimerTally
{
    int messages = 0;
    std::set<UINT_PTR> timers;  // the ids the messages carried
};

// Pumps this thread's messages until `done` holds (asked after each batch) or `milliseconds`
// pass; without `done`, for the whole time.
inline tagTimerTally PumpTimerMessages(DWORD milliseconds, const std::function<bool(const tagTimerTally&)>& done = {})
{
    tagTimerTally tally;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER && message.hwnd == nullptr) {
                ++tally.messages;
                tally.timers.insert(message.wParam);
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done && done(tally))
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return tally;
}
