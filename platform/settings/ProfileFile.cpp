/*
 * Reads and writes single INI values through the Windows private-profile calls, and probes or
 * creates the file itself with CreateFile. Only the path is kept between calls, so SetPath takes
 * effect from the next one.
 */
#include "ProfileFile.h"

#include <windows.h>

#include <vector>

std::string CProfileFile::ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes)
{
    // A size of 0 still gets one byte, which leaves room for the terminator that the return below
    // relies on.
    std::vector<char> value(bufferBytes ? bufferBytes : 1, '\0');
    ::GetPrivateProfileStringA(section, key, fallback, value.data(), static_cast<DWORD>(value.size()), m_path.c_str());
    return value.data();
}

bool CProfileFile::WriteString(const char* section, const char* key, const char* value)
{
    // A null value deletes the key, as the platform call defines it.
    return m_path.empty() ? false : ::WritePrivateProfileStringA(section, key, value, m_path.c_str()) != FALSE;
}

bool CProfileFile::OpensForReading() const
{
    HANDLE file = ::CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

bool CProfileFile::CreateEmpty() const
{
    // CREATE_NEW fails on an existing file, so its contents are never truncated and the result is
    // then false.
    HANDLE file = ::CreateFileA(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}
