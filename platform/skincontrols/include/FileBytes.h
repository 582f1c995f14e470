// A whole file's bytes read in one go, and written so that a failed write leaves the file as it
// was: the bytes go to a new file beside it ("<path>.new"), which then replaces it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

// False for a missing or unreadable file, or one larger than maxSize.
bool ReadFileBytes(LPCSTR path, std::vector<uint8_t>& bytes, DWORD maxSize);
bool ReplaceFileBytes(LPCSTR path, const std::vector<uint8_t>& bytes);
