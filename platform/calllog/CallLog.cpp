/*
 * Appends whole lines to a log file opened once by the constructor. Without a file, Write returns
 * at once, so callers need no check.
 */
#include "CallLog.h"

CCallLog::CCallLog(const char* environmentVariable)
{
    InitializeCriticalSection(&m_lock);
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(environmentVariable, path, sizeof path);
    // An unset variable gives 0 and a path too long for the buffer gives the size needed, so both
    // leave the log closed.
    if (length == 0 || length >= sizeof path)
        return;
    // Shared for reading and writing: tests read the log while the program runs.
    m_file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

CCallLog::~CCallLog()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    DeleteCriticalSection(&m_lock);
}

void CCallLog::Write(const std::string& line)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    // One WriteFile for text and line end, under the lock, keeps threads' lines from mixing.
    EnterCriticalSection(&m_lock);
    DWORD written = 0;
    WriteFile(m_file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    LeaveCriticalSection(&m_lock);
}

std::string CCallLog::Quote(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

std::string CCallLog::Masked(const char* password) { return password ? "\"***\"" : "null"; }
