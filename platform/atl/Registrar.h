#pragma once
// Table-driven self-registration: writes exactly the keys and values a server lists and removes
// exactly those keys again.
#include <windows.h>

#include <string>

// One key, or one string value in a key. Every listed key belongs to the server and is removed
// on unregistration; parents that are not listed (CLSID, AppID) are only passed through.
struct tagRegistryRow
{
    const wchar_t* key;   // relative to the registrar's root; null ends the table
    const wchar_t* name;  // value name; null for the key's default value
    const wchar_t* data;  // REG_SZ data, "%MODULE%" standing for the server's path; null: key only
};

class CRegistrar
{
public:
    CRegistrar(HKEY root, std::wstring modulePath) : m_root(root), m_modulePath(std::move(modulePath)) {}

    // A failure part-way removes what the table lists again.
    HRESULT Register(const tagRegistryRow* rows) const;
    // Deepest keys first; a key that is already gone is fine.
    HRESULT Unregister(const tagRegistryRow* rows) const;

    std::wstring Expand(const wchar_t* data) const;

private:
    HKEY m_root;
    std::wstring m_modulePath;
};
