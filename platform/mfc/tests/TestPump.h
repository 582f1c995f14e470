// Pumping for the library's window tests: messages go through the library's filter
// (PreTranslateMessage walk, IsDialogMessage) before they are dispatched, as in CWinApp::Run,
// with the same wide calls.
#pragma once
#include "mfc/afxwin.h"

#include <functional>

inline void PumpThroughLibrary(DWORD milliseconds = 0)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (GetTickCount() - start >= milliseconds)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline bool WaitThroughLibrary(const std::function<bool()>& condition, DWORD timeoutMs = 3000)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs)
            return condition();
        PumpThroughLibrary(10);
    }
    return true;
}
