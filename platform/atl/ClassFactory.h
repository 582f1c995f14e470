#pragma once
// Class factory for class T; creates stand-alone objects and inner objects of aggregates.
#include <windows.h>
#include <unknwn.h>

#include "AtlModule.h"
#include "ComObject.h"
#include "ComResult.h"

template <class T>
class CComClassFactory : public CComObjectRoot, public IClassFactory
{
public:
    // The tagObjectEntry hook: a new factory, which keeps the server loaded while it lives.
    static HRESULT Create(CAtlDllModule& module, REFIID iid, void** out)
    {
        return CComObject<CComClassFactory<T>>::CreateInstance(module, iid, out);
    }

    static const tagInterfaceEntry* InterfaceMap()
    {
        static const tagInterfaceEntry map[] = {
            COM_INTERFACE(CComClassFactory<T>, IClassFactory),
            COM_INTERFACE_END,
        };
        return map;
    }

    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // An aggregate may ask for nothing but the inner IUnknown.
        if (outer && !IsEqualIID(iid, IID_IUnknown))
            return CLASS_E_NOAGGREGATION;
        // T's constructor runs here.
        return ComBoundary([&] {
            return outer ? CComAggObject<T>::CreateInstance(Module(), outer, out)
                         : CComObject<T>::CreateInstance(Module(), iid, out);
        });
    }

    STDMETHOD(LockServer)(BOOL lock) override
    {
        if (lock)
            Module().Lock();
        else
            Module().Unlock();
        return S_OK;
    }
};
