#pragma once
// The in-process server: its lock count, its class table, its registration and its type library.
// One per DLL; the DLL's four exported entry points call the matching members.
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "ComPtr.h"

class CAtlDllModule;
struct tagRegistryRow;

// One creatable class of the server.
struct tagObjectEntry
{
    const CLSID* clsid;  // null ends the table
    HRESULT (*createFactory)(CAtlDllModule& module, REFIID iid, void** out);
};

class CAtlDllModule
{
public:
    // Both tables live as long as the module (static tables of the server).
    CAtlDllModule(const tagObjectEntry* objects, const tagRegistryRow* registry);
    ~CAtlDllModule();
    CAtlDllModule(const CAtlDllModule&) = delete;
    CAtlDllModule& operator=(const CAtlDllModule&) = delete;

    // From DllMain: the module whose resources and path the server uses.
    void Attach(HINSTANCE instance) { m_instance = instance; }
    // From DllMain when the DLL is unloaded by FreeLibrary (not at process exit, when
    // oleaut32 may already be gone).
    void Detach();

    LONG Lock();
    LONG Unlock();
    LONG LockCount() const { return m_lockCount; }

    HRESULT DllCanUnloadNow();
    HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
    HRESULT DllRegisterServer();
    HRESULT DllUnregisterServer();

    HINSTANCE Instance() const { return m_instance; }
    std::wstring ModulePath() const;

    // Type information of an interface or coclass of the server's type library (resource 1).
    HRESULT GetTypeInfo(REFGUID guid, ITypeInfo** out);

private:
    HRESULT LoadTypeLibrary(CComPtr<ITypeLib>& typeLib);
    void ReleaseTypeLibrary();

    const tagObjectEntry* m_objects;
    const tagRegistryRow* m_registry;
    HINSTANCE m_instance = nullptr;
    LONG m_lockCount = 0;
    CRITICAL_SECTION m_typeLibLock;
    CComPtr<ITypeLib> m_typeLib;  // loaded on first use, dropped when the server may unload
};
