/*
 * Ties a registry handle to a scope: opening or creating a key first closes the one held, and
 * destruction closes the last. Copying is disabled because two owners would close the same handle
 * twice.
 */
#pragma once
// Owns one open registry key.
#include <windows.h>

class CRegKey
{
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    ~CRegKey() { Close(); }

    LONG Open(HKEY parent, const wchar_t* path, REGSAM access)
    {
        Close();
        return RegOpenKeyExW(parent, path, 0, access, &m_key);
    }
    LONG Create(HKEY parent, const wchar_t* path, REGSAM access)
    {
        Close();
        return RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, &m_key, nullptr);
    }
    void Close()
    {
        // Clearing the handle makes a repeated Close harmless.
        if (m_key) {
            RegCloseKey(m_key);
            m_key = nullptr;
        }
    }
    HKEY Get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }

private:
    HKEY m_key = nullptr;
};
