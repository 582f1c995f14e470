#pragma once
// IConnectionPointContainer of an object that has no connection points.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "AtlModule.h"
#include "ComObject.h"

// The enumerator over no connection points.
class CEmptyConnectionPointEnum : public CComObjectRoot, public IEnumConnectionPoints {
public:
    static const tagInterfaceEntry* InterfaceMap();

    STDMETHOD(Next)(ULONG count, IConnectionPoint** points, ULONG* fetched) override;
    STDMETHOD(Skip)(ULONG count) override;
    STDMETHOD(Reset)() override;
    STDMETHOD(Clone)(IEnumConnectionPoints** out) override;
};

template <class T>
class IConnectionPointContainerEmptyImpl : public IConnectionPointContainer {
public:
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** out) override
    {
        return CComObject<CEmptyConnectionPointEnum>::CreateInstance(static_cast<T*>(this)->Module(),
                                                                     IID_IEnumConnectionPoints,
                                                                     reinterpret_cast<void**>(out));
    }

    STDMETHOD(FindConnectionPoint)(REFIID, IConnectionPoint** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
};
