/*
 * Answers a container's questions about events for an object that fires none: enumeration yields a
 * fresh enumerator with nothing in it, and a lookup of one connection point is refused.
 */
#pragma once
// IConnectionPointContainer of an object that has no connection points.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "AtlModule.h"
#include "ComObject.h"
#include "EmptyConnectionPointEnum.h"

template <class T>
class IConnectionPointContainerEmptyImpl : public IConnectionPointContainer
{
public:
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** out) override
    {
        return CComObject<CEmptyConnectionPointEnum>::CreateInstance(
            static_cast<T*>(this)->Module(), IID_IEnumConnectionPoints, reinterpret_cast<void**>(out));
    }

    STDMETHOD(FindConnectionPoint)(REFIID, IConnectionPoint** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The answer is the same whatever interface is asked for, so the id stays unnamed.
        return CONNECT_E_NOCONNECTION;
    }
};
