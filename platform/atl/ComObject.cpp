/*
 * Answers QueryInterface from a class's interface table and forwards the objects' lock calls to
 * the module.
 */
#include "ComObject.h"

#include "AtlModule.h"

HRESULT CComObjectRoot::InternalQueryInterface(void* object, const tagInterfaceEntry* map, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (const tagInterfaceEntry* entry = map; entry->iid; ++entry) {
        // IID_IUnknown matches only the first row, so an object gives the same identity pointer
        // each time.
        if (IsEqualIID(iid, *entry->iid) || (entry == map && IsEqualIID(iid, IID_IUnknown))) {
            auto* found = reinterpret_cast<IUnknown*>(static_cast<char*>(object) + entry->offset);
            found->AddRef();
            *out = found;
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

void AtlModuleLock(CAtlDllModule& module) { module.Lock(); }

void AtlModuleUnlock(CAtlDllModule& module) { module.Unlock(); }
