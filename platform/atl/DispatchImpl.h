/*
 * Lets scripts and other late-bound callers use a dual interface without hand-written dispatch
 * code. Each request fetches the interface's type information from the module of T and hands the
 * work to it: names become ids there, and a call by id comes back through the object's own vtable.
 * Nothing is cached here, and the locale arguments are ignored.
 */
#pragma once
// IDispatch for a dual interface, answered from the server's type library.
#include <windows.h>
#include <oaidl.h>

#include "AtlModule.h"
#include "ComPtr.h"
#include "ComResult.h"

template <class T, class Interface, const IID* InterfaceId>
class IDispatchImpl : public Interface
{
public:
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // GetTypeInfoCount reports one description, so 0 is the sole valid index.
        if (index != 0)
            return DISP_E_BADINDEX;
        return Owner().Module().GetTypeInfo(*InterfaceId, out);
    }

    STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        CComPtr<ITypeInfo> info;
        RETURN_IF_FAILED(TypeInfoFor(iid, info));
        return info->GetIDsOfNames(names, count, ids);
    }

    STDMETHOD(Invoke)
    (DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
     UINT* argumentError) override
    {
        CComPtr<ITypeInfo> info;
        RETURN_IF_FAILED(TypeInfoFor(iid, info));
        // ITypeInfo::Invoke calls through the vtable that the type information describes, so it
        // must get the pointer to Interface, not one to T or another base.
        return info->Invoke(static_cast<Interface*>(this), id, flags, params, result, exception, argumentError);
    }

private:
    T& Owner() { return *static_cast<T*>(this); }

    // The interface's type information; names and calls come with IID_NULL only.
    HRESULT TypeInfoFor(REFIID iid, CComPtr<ITypeInfo>& info)
    {
        if (!IsEqualIID(iid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        return Owner().Module().GetTypeInfo(*InterfaceId, info.Receive());
    }
};
