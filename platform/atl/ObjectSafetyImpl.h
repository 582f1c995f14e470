/*
 * Keeps one option word for the whole object, whichever interface the caller names. Both methods
 * first ask the object for that interface, and the class built on this reads the outcome through
 * SafetyOptions.
 */
#pragma once
// IObjectSafety with one set of options for all of the object's interfaces.
#include <windows.h>
#include <objsafe.h>

#include "ComPtr.h"

template <class T, DWORD Supported>
class IObjectSafetyImpl : public IObjectSafety
{
public:
    STDMETHOD(GetInterfaceSafetyOptions)(REFIID iid, DWORD* supported, DWORD* enabled) override
    {
        if (!supported || !enabled)
            return E_POINTER;
        HRESULT hr = Answers(iid);
        if (FAILED(hr)) {
            *supported = 0;
            *enabled = 0;
            return hr;
        }
        *supported = Supported;
        *enabled = m_options;
        return S_OK;
    }

    STDMETHOD(SetInterfaceSafetyOptions)(REFIID iid, DWORD mask, DWORD enabled) override
    {
        if (FAILED(Answers(iid)))
            return E_NOINTERFACE;
        // A mask with an unsupported bit changes nothing, which keeps m_options within Supported.
        if (mask & ~Supported)
            return E_FAIL;
        // Bits outside the mask keep their value: options 1, mask 2 and enabled 3 give 1 | 2 = 3.
        m_options = (m_options & ~mask) | (mask & enabled);
        return S_OK;
    }

protected:
    DWORD SafetyOptions() const { return m_options; }

private:
    HRESULT Answers(REFIID iid)
    {
        CComPtr<IUnknown> answered;
        return QueryInterface(iid, answered.ReceiveVoid());
    }

    DWORD m_options = 0;
};
