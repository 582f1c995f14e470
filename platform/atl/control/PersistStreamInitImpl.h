/*
 * Saves and loads the control's mapped properties as one flat stream through SaveProperties and
 * LoadProperties. The owner's modified flag ties the calls together: InitNew and a successful Load
 * clear it, Save clears it on request, and IsDirty reports it.
 */
#pragma once
// IPersistStreamInit over the control's property map (PropertyMap.h). T derives from
// CComControlBase and names ClassId(), kStreamVersion and PropertyMap().
#include <windows.h>
#include <ocidl.h>

#include "PropertyMap.h"

template <class T>
class IPersistStreamInitImpl : public IPersistStreamInit
{
public:
    STDMETHOD(GetClassID)(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = T::ClassId();
        return S_OK;
    }
    STDMETHOD(IsDirty)() override { return Owner().IsModified() ? S_OK : S_FALSE; }
    STDMETHOD(Load)(LPSTREAM stream) override
    {
        HRESULT hr = LoadProperties(stream, T::kStreamVersion, T::PropertyMap(), Owner());
        if (SUCCEEDED(hr))
            Owner().SetModified(false);
        return hr;
    }
    STDMETHOD(Save)(LPSTREAM stream, BOOL clearDirty) override
    {
        HRESULT hr = SaveProperties(stream, T::kStreamVersion, T::PropertyMap(), Owner());
        // Only a successful write with clearDirty set resets the flag; a copy saved elsewhere with
        // clearDirty FALSE leaves the control dirty.
        if (SUCCEEDED(hr) && clearDirty)
            Owner().SetModified(false);
        return hr;
    }
    STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override
    {
        if (!size)
            return E_POINTER;
        // The size depends on the map alone, not on the property values.
        size->QuadPart = PropertyStreamSize(T::PropertyMap());
        return S_OK;
    }
    STDMETHOD(InitNew)() override
    {
        Owner().SetModified(false);
        return S_OK;
    }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
