// A stand-in library's record of every call it receives, one line each, in the file named by an
// environment variable (no log without it), so that tests read what a program asked of it.
// Texts are quoted with Quote and passwords written as "***". Safe from any thread.
#pragma once

#include <windows.h>

#include <string>

class CCallLog
{
public:
    // The file is named by the environment variable's value when the log is made.
    explicit CCallLog(const char* environmentVariable);
    ~CCallLog();
    CCallLog(const CCallLog&) = delete;
    CCallLog& operator=(const CCallLog&) = delete;

    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
    // Appends `line` and a line end.
    void Write(const std::string& line);

    static std::string Quote(const char* text);       // "text", or null
    static std::string Masked(const char* password);  // "***", or null

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
    CRITICAL_SECTION m_lock;
};
