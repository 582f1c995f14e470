#pragma once
// IObjectWithSite: keeps the container's site until the next SetSite or the object's end.
#include <windows.h>
#include <ocidl.h>

#include "ComPtr.h"

template <class T>
class IObjectWithSiteImpl : public IObjectWithSite
{
public:
    STDMETHOD(SetSite)(IUnknown* site) override
    {
        m_site = site;
        return S_OK;
    }

    STDMETHOD(GetSite)(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!m_site)
            return E_FAIL;
        return m_site->QueryInterface(iid, out);
    }

protected:
    IUnknown* Site() const { return m_site.Get(); }

private:
    CComPtr<IUnknown> m_site;
};
