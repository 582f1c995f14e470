#pragma once
// IProvideClassInfo2 from the coclass entry of the server's type library.
#include <windows.h>
#include <ocidl.h>

#include "AtlModule.h"

// SourceId is the default source dispinterface, or null for a class without events.
template <class T, const CLSID* ClassId, const IID* SourceId>
class IProvideClassInfo2Impl : public IProvideClassInfo2
{
public:
    STDMETHOD(GetClassInfo)(ITypeInfo** out) override
    {
        return static_cast<T*>(this)->Module().GetTypeInfo(*ClassId, out);
    }

    STDMETHOD(GetGUID)(DWORD kind, GUID* out) override
    {
        if (!out)
            return E_POINTER;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
            *out = GUID_NULL;
            return E_INVALIDARG;
        }
        if constexpr (SourceId == nullptr)
            *out = GUID_NULL;
        else
            *out = *SourceId;
        return S_OK;
    }
};
