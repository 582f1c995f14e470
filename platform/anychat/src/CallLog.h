// The stand-in SDK's record of every call it receives, one line each, in the file named by the
// environment variable BRAC_CALL_LOG (no log without it). Passwords are written as "***".
#pragma once

#include <windows.h>

#include <string>

class CCallLog
{
public:
    CCallLog();
    ~CCallLog();
    CCallLog(const CCallLog&) = delete;
    CCallLog& operator=(const CCallLog&) = delete;

    // Appends `line` and a line end; safe from any thread.
    void Write(const std::string& line);

    static std::string Quote(const char* text);       // "text", or null
    static std::string Masked(const char* password);  // "***", or null

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
    CRITICAL_SECTION m_lock;
};
