#pragma once
// IDispatch for a dual interface that scripts call with [out] BSTR parameters. A script passes
// its variable by reference as VT_VARIANT | VT_BYREF; Windows' type library Invoke turns that
// into the BSTR* the method wants, Wine's (oleaut32 8) refuses it with a type mismatch
// ("failed to convert param ... to VT_BSTR|VT_BYREF"). This Invoke makes that one conversion
// itself and hands everything else to IDispatchImpl unchanged.
#include <windows.h>
#include <oaidl.h>

#include <vector>

#include "ComResult.h"
#include "DispatchImpl.h"

// Rewrites the by-reference variants of `params` that stand for BSTR* parameters of method `id`
// and writes the results back after the call.
HRESULT InvokeWithScriptOutStrings(ITypeInfo* info, IDispatch* target, DISPID id, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

template <class T, class Interface, const IID* InterfaceId>
class IScriptDispatchImpl : public IDispatchImpl<T, Interface, InterfaceId>
{
public:
    STDMETHOD(Invoke)
    (DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
     UINT* argumentError) override
    {
        if (!IsEqualIID(iid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        CComPtr<ITypeInfo> info;
        RETURN_IF_FAILED(static_cast<T*>(this)->Module().GetTypeInfo(*InterfaceId, info.Receive()));
        return ComBoundary([&] {
            return InvokeWithScriptOutStrings(info, static_cast<Interface*>(this), id, flags, params, result, exception,
                                              argumentError);
        });
    }
};
