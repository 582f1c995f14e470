/*
 * Implements the COM server side of a DLL: it hands out class factories from a table, registers
 * and unregisters the server, and counts the locks that keep it loaded. The type library is loaded
 * on the first request for type information and then shared under a critical section. It is
 * dropped when the lock count is zero at an unload query, or on Detach; a later request loads it
 * again.
 */
#include "AtlModule.h"

#include "ComResult.h"
#include "Registrar.h"
#include "TypeLibrary.h"

CAtlDllModule::CAtlDllModule(const tagObjectEntry* objects, const tagRegistryRow* registry)
    : m_objects(objects), m_registry(registry)
{
    InitializeCriticalSection(&m_typeLibLock);
}

CAtlDllModule::~CAtlDllModule()
{
    // The type library reference, if still held, is left to the process's end on purpose:
    // releasing it from a static destructor would call into oleaut32 under the loader lock.
    m_typeLib.Detach();
    DeleteCriticalSection(&m_typeLibLock);
}

void CAtlDllModule::Detach()
{
    ReleaseTypeLibrary();
    m_instance = nullptr;
}

LONG CAtlDllModule::Lock() { return InterlockedIncrement(&m_lockCount); }

LONG CAtlDllModule::Unlock() { return InterlockedDecrement(&m_lockCount); }

HRESULT CAtlDllModule::DllCanUnloadNow()
{
    if (m_lockCount != 0)
        return S_FALSE;
    ReleaseTypeLibrary();
    return S_OK;
}

HRESULT CAtlDllModule::DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // The table has no length; a null clsid ends it.
    for (const tagObjectEntry* entry = m_objects; entry->clsid; ++entry) {
        if (IsEqualCLSID(clsid, *entry->clsid))
            return entry->createFactory(*this, iid, out);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CAtlDllModule::DllRegisterServer()
{
    return ComBoundary([&] {
        const std::wstring path = ModulePath();
        if (path.empty())
            return E_UNEXPECTED;
        CRegistrar registrar(HKEY_CLASSES_ROOT, path);
        RETURN_IF_FAILED(registrar.Register(m_registry));
        const HRESULT hr = RegisterModuleTypeLibrary(path);
        // Undoes the registry rows so that a failed registration leaves no half-registered server;
        // the caller still gets the type library's error.
        if (FAILED(hr))
            registrar.Unregister(m_registry);
        return hr;
    });
}

HRESULT CAtlDllModule::DllUnregisterServer()
{
    return ComBoundary([&] {
        const std::wstring path = ModulePath();
        if (path.empty())
            return E_UNEXPECTED;
        // Both removals run even if the first fails. If both fail, the registry error is the one
        // returned.
        const HRESULT typeLibResult = UnregisterModuleTypeLibrary(path);
        const HRESULT keysResult = CRegistrar(HKEY_CLASSES_ROOT, path).Unregister(m_registry);
        return FAILED(keysResult) ? keysResult : typeLibResult;
    });
}

std::wstring CAtlDllModule::ModulePath() const
{
    wchar_t buffer[MAX_PATH];
    DWORD length = GetModuleFileNameW(m_instance, buffer, MAX_PATH);
    // GetModuleFileNameW returns the buffer size when it cuts the path off, so a length of
    // MAX_PATH means an incomplete path. Callers treat the empty string as failure.
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    return std::wstring(buffer, length);
}

HRESULT CAtlDllModule::GetTypeInfo(REFGUID guid, ITypeInfo** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    CComPtr<ITypeLib> typeLib;
    RETURN_IF_FAILED(LoadTypeLibrary(typeLib));
    return typeLib->GetTypeInfoOfGuid(guid, out);
}

HRESULT CAtlDllModule::LoadTypeLibrary(CComPtr<ITypeLib>& typeLib)
{
    EnterCriticalSection(&m_typeLibLock);
    // Under the lock, where an exception must not pass the LeaveCriticalSection below.
    const HRESULT hr = ComBoundary([&] {
        if (m_typeLib)
            return S_OK;
        const std::wstring path = ModulePath();
        // REGKIND_NONE loads the library without registering it.
        return path.empty() ? E_UNEXPECTED : LoadTypeLibEx(path.c_str(), REGKIND_NONE, m_typeLib.Receive());
    });
    // Copied inside the lock: the caller gets its own reference, which stays valid if another
    // thread then runs ReleaseTypeLibrary.
    typeLib = m_typeLib;
    LeaveCriticalSection(&m_typeLibLock);
    return hr;
}

void CAtlDllModule::ReleaseTypeLibrary()
{
    EnterCriticalSection(&m_typeLibLock);
    m_typeLib.Release();
    LeaveCriticalSection(&m_typeLibLock);
}
