#pragma once
// GDI+ for the whole server: started on first use, shut down when the server is told it may
// unload. Never shut down from DllMain: GdiplusShutdown waits for GDI+'s background thread,
// which cannot run while the loader lock is held.
#include <windows.h>

class CGdiplusSession
{
public:
    CGdiplusSession() = default;
    // Left running at process exit on purpose (see above).
    ~CGdiplusSession() = default;
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

    // Starts GDI+ unless it runs already; true when it runs.
    bool Start();
    void Shutdown();
    bool IsStarted() const { return m_started; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};
