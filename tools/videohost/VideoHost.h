// The stand-in for the program that hosts camroom: starts the relay with its own process id as
// the whole command line, finds the relay's window, sends link and room commands from script
// lines, and records every event the relay sends it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CVideoHost
{
public:
    CVideoHost(std::string relayPath, std::string eventLogPath);
    ~CVideoHost();
    CVideoHost(const CVideoHost&) = delete;
    CVideoHost& operator=(const CVideoHost&) = delete;

    bool Create();
    bool StartRelay();
    // Runs one script line; false when it was not understood or could not be sent.
    bool RunLine(const std::string& line);
    int Run();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(HWND from, const COPYDATASTRUCT& data);
    void RecordEvent(const std::uint8_t* bytes, DWORD size);
    bool SendToRelay(unsigned long kind, const void* data, DWORD size);
    HWND FindRelayWindow(DWORD timeoutMs);
    void Log(const std::string& line);

    std::string m_relayPath;
    FILE* m_eventLog = nullptr;
    HWND m_window = nullptr;
    HWND m_relayWindow = nullptr;
    PROCESS_INFORMATION m_relay{};
    LARGE_INTEGER m_frequency{};
    LARGE_INTEGER m_started{};
};
