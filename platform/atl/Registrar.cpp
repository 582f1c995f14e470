/*
 * Walks a table of rows that ends at a null key, writing keys and string values under one root or
 * deleting the keys again. Register expands the module placeholder in each value and falls back on
 * Unregister when a row fails. Unregister works from the distinct keys alone, as values vanish
 * with their key.
 */
#include "Registrar.h"

#include <algorithm>
#include <vector>

#include "RegKey.h"

namespace {

size_t Depth(const std::wstring& key) { return static_cast<size_t>(std::count(key.begin(), key.end(), L'\\')); }

}  // namespace

std::wstring CRegistrar::Expand(const wchar_t* data) const
{
    static const std::wstring kModule = L"%MODULE%";
    std::wstring text = data;
    // The search resumes behind the inserted path, so a path that itself contains the placeholder
    // cannot loop forever.
    for (size_t at = text.find(kModule); at != std::wstring::npos; at = text.find(kModule, at + m_modulePath.size()))
        text.replace(at, kModule.size(), m_modulePath);
    return text;
}

HRESULT CRegistrar::Register(const tagRegistryRow* rows) const
{
    for (const tagRegistryRow* row = rows; row->key; ++row) {
        CRegKey key;
        LONG error = key.Create(m_root, row->key, KEY_SET_VALUE);
        if (error == ERROR_SUCCESS && row->data) {
            std::wstring data = Expand(row->data);
            // REG_SZ sizes are in bytes and include the terminator: "abc" is stored as (3 + 1) * 2
            // = 8 bytes.
            error = RegSetValueExW(key.Get(), row->name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        }
        if (error != ERROR_SUCCESS) {
            Unregister(rows);
            return HRESULT_FROM_WIN32(error);
        }
    }
    return S_OK;
}

HRESULT CRegistrar::Unregister(const tagRegistryRow* rows) const
{
    std::vector<std::wstring> keys;
    for (const tagRegistryRow* row = rows; row->key; ++row) {
        // A key with several values has several rows but can be deleted only once.
        if (std::find(keys.begin(), keys.end(), row->key) == keys.end())
            keys.emplace_back(row->key);
    }
    // RegDeleteKeyW refuses a key that still has subkeys, so A\B\C (depth 2) must go before A\B
    // (depth 1).
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::wstring& a, const std::wstring& b) { return Depth(a) > Depth(b); });
    HRESULT result = S_OK;
    for (const std::wstring& key : keys) {
        LONG error = RegDeleteKeyW(m_root, key.c_str());
        // The first real error is kept for the caller, and the remaining keys are still tried.
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && SUCCEEDED(result))
            result = HRESULT_FROM_WIN32(error);
    }
    return result;
}
