/*
 * Declares an enumerator that implements the full IEnumConnectionPoints contract without holding
 * any items or position; the interface map tells the object root what it answers.
 */
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "ComObject.h"

// The enumerator over no connection points.
class CEmptyConnectionPointEnum : public CComObjectRoot, public IEnumConnectionPoints
{
public:
    static const tagInterfaceEntry* InterfaceMap();

    STDMETHOD(Next)(ULONG count, IConnectionPoint** points, ULONG* fetched) override;
    STDMETHOD(Skip)(ULONG count) override;
    STDMETHOD(Reset)() override;
    STDMETHOD(Clone)(IEnumConnectionPoints** out) override;
};
