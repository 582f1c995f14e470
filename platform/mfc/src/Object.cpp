/*
 * Provides run-time class information: records that lead to their base class, enter a registry
 * through static AFX_CLASSINIT objects, and can be looked up by name.
 */
#include "mfc/afxobj.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassRegistry
{
    std::mutex mutex;
    std::vector<const CRuntimeClass*> records;
};

ClassRegistry& Registry()
{
    // Built on first use, so registration works whatever order the source files' static objects
    // are initialised in.
    static auto* registry = new ClassRegistry;  // used by static initialisers, never destroyed
    return *registry;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, &CObject::_GetBaseClass};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* record) const { return GetRuntimeClass()->IsDerivedFrom(record); }

// Null for a class whose record has no creation function.
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself. Records are
    // compared by address, not by name.
    for (const CRuntimeClass* record = this; record;
         record = record->m_pfnGetBaseClass ? record->m_pfnGetBaseClass() : nullptr) {
        if (record == base)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // If two classes share a name, the one registered first is found.
    for (const CRuntimeClass* record : registry.records) {
        if (std::strcmp(record->m_lpszClassName, className) == 0)
            return record;
    }
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* record)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.records.push_back(record);
}
