/*
 * Frees its string on destruction; copying is deleted because two owners would free the same
 * string.
 */
#pragma once
#include <windows.h>
#include <oleauto.h>

// Owns one BSTR.
class CComBSTR
{
public:
    CComBSTR() = default;
    explicit CComBSTR(const wchar_t* text) : m_text(text ? SysAllocString(text) : nullptr) {}
    CComBSTR(const CComBSTR&) = delete;
    CComBSTR& operator=(const CComBSTR&) = delete;
    ~CComBSTR() { SysFreeString(m_text); }

    BSTR Get() const { return m_text; }
    UINT Length() const { return SysStringLen(m_text); }
    // Frees the old string first, so an out-parameter cannot overwrite and leak it.
    BSTR* Receive()
    {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};
