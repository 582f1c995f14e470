/*
 * Passes each read and write straight to the Win32 profile calls, keeping only the path.
 */
#include "TileProfileFile.h"

#include <windows.h>

#include <vector>

std::string CTileProfileFile::ReadString(const char* section, const char* key, const char* fallback,
                                         unsigned bufferBytes)
{
    // At least one byte, so the terminator has room; a longer value is cut to bufferBytes - 1
    // characters.
    std::vector<char> buffer(bufferBytes > 0 ? bufferBytes : 1, '\0');
    ::GetPrivateProfileStringA(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()), m_path);
    return std::string(buffer.data());
}

bool CTileProfileFile::WriteString(const char* section, const char* key, const char* value)
{
    return ::WritePrivateProfileStringA(section, key, value, m_path) != FALSE;
}
