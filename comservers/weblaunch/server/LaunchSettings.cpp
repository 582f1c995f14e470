#include "LaunchSettings.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "RegKey.h"
#include "TextConversion.h"

namespace {

const wchar_t kKeyFormat[] = L"Software\\Pelmo\\%ls";
const wchar_t kProductName[] = L"DuRad";
const DWORD kMaxAllowedSitesBytes = 8192;

std::wstring ProductKeyPath()
{
    wchar_t path[64];
    swprintf(path, 64, kKeyFormat, kProductName);
    return path;
}

// A string value that fits in buffer.size() characters including its terminating zero. The
// stored size is measured first, so that the checks see what is stored rather than what the copy
// into a larger buffer may look like.
bool ReadStringValue(HKEY key, const wchar_t* name, bool allowExpand, std::vector<wchar_t>& buffer)
{
    DWORD type = 0;
    DWORD stored = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && !(allowExpand && type == REG_EXPAND_SZ))
        return false;
    const DWORD capacity = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (stored == 0 || stored > capacity || stored % sizeof(wchar_t) != 0)
        return false;

    std::vector<wchar_t> data(buffer.size() + 1, L'\0');  // room for the platform's own terminator
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    DWORD typeNow = 0;
    if (RegQueryValueExW(key, name, nullptr, &typeNow, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return false;
    // The value may have changed in between: take it only when it is still the one measured.
    if (typeNow != type || size < stored || data[stored / sizeof(wchar_t) - 1] != L'\0')
        return false;
    std::copy(data.begin(), data.begin() + buffer.size(), buffer.begin());
    return true;
}

}  // namespace

bool ReadAllowedSites(std::string& settingUtf8)
{
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, ProductKeyPath().c_str(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> buffer(kMaxAllowedSitesBytes / sizeof(wchar_t));
    if (!ReadStringValue(key.Get(), L"AllowedSites", false, buffer))
        return false;
    settingUtf8 = Utf16ToUtf8(AsUtf16(buffer.data()));
    return !settingUtf8.empty();
}

bool ReadClientProgram(std::wstring& path)
{
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, ProductKeyPath().c_str(), KEY_READ) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> buffer(256);
    if (!ReadStringValue(key.Get(), L"ExeFile", true, buffer))
        return false;
    path = buffer.data();
    // An empty path would make the shell open its own default folder.
    return !path.empty();
}
