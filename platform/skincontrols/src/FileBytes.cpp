/*
 * Reads a whole file into memory under a size limit, and replaces a file through a temporary
 * neighbour so that a failed write leaves the old contents in place.
 */
#include "FileBytes.h"

#include <string>

bool ReadFileBytes(LPCSTR path, std::vector<uint8_t>& bytes, DWORD maxSize)
{
    bytes.clear();
    if (!path)
        return false;
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool read = false;
    // The limit is a DWORD, so a size that passes it also fits the casts and the single ReadFile
    // call.
    if (::GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart <= maxSize) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file counts as read; a short read fails and the bytes are cleared.
        read = bytes.empty() ||
               (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    ::CloseHandle(file);
    if (!read)
        bytes.clear();
    return read;
}

bool ReplaceFileBytes(LPCSTR path, const std::vector<uint8_t>& bytes)
{
    if (!path || !*path)
        return false;
    const std::string temporary = std::string(path) + ".new";
    HANDLE file =
        ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        bytes.empty() || (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size());
    const bool closed = ::CloseHandle(file) != FALSE;
    // The temporary file is closed first: opened without sharing, it could not be renamed while
    // the handle is open.
    if (!ok || !closed || !::MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}
