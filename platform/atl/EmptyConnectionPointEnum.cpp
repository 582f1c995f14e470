/*
 * Behaves as an enumerator that is at its end from the start. There is no position to keep, so
 * Reset has nothing to do and Clone simply creates another instance.
 */
#include "EmptyConnectionPointEnum.h"

const tagInterfaceEntry* CEmptyConnectionPointEnum::InterfaceMap()
{
    static const tagInterfaceEntry map[] = {
        COM_INTERFACE(CEmptyConnectionPointEnum, IEnumConnectionPoints),
        COM_INTERFACE_END,
    };
    return map;
}

HRESULT CEmptyConnectionPointEnum::Next(ULONG count, IConnectionPoint** points, ULONG* fetched)
{
    // The fetched count may be left out for a single item only. Next(3, p, &n) sets n to 0 and
    // returns S_FALSE.
    if (!points || (count > 1 && !fetched))
        return E_POINTER;
    if (fetched)
        *fetched = 0;
    return count == 0 ? S_OK : S_FALSE;
}

HRESULT CEmptyConnectionPointEnum::Skip(ULONG count) { return count == 0 ? S_OK : S_FALSE; }

HRESULT CEmptyConnectionPointEnum::Reset() { return S_OK; }

HRESULT CEmptyConnectionPointEnum::Clone(IEnumConnectionPoints** out)
{
    return CComObject<CEmptyConnectionPointEnum>::CreateInstance(Module(), IID_IEnumConnectionPoints,
                                                                 reinterpret_cast<void**>(out));
}
