#include "CallLog.h"

CCallLog::CCallLog(const char* environmentVariable)
{
    InitializeCriticalSection(&lock_);
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(environmentVariable, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    // Shared for reading and writing: tests read the log while the program runs.
    file_ = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

CCallLog::~CCallLog()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    DeleteCriticalSection(&lock_);
}

void CCallLog::Write(const std::string& line)
{
    if (file_ == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    EnterCriticalSection(&lock_);
    DWORD written = 0;
    WriteFile(file_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    LeaveCriticalSection(&lock_);
}

std::string CCallLog::Quote(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

std::string CCallLog::Masked(const char* password) { return password ? "\"***\"" : "null"; }
