#pragma once
// The object side of the template library: a table-driven QueryInterface, reference counting
// that keeps the server loaded, and the holders that make a class a plain or an aggregated
// COM object.
#include <windows.h>
#include <unknwn.h>

#include <cstddef>
#include <new>

#include "ComResult.h"

class CAtlDllModule;

// One row of a class's interface table; the table ends with a row whose iid is null.
// The first row also answers IID_IUnknown.
struct tagInterfaceEntry
{
    const IID* iid;
    std::ptrdiff_t offset;  // from the class's start to the interface's vtable pointer
};

// Offset of interface I (reached through Via, for an interface such as IDispatch that the class
// inherits more than once) inside class T.
template <class T, class I, class Via = I>
std::ptrdiff_t InterfaceOffset()
{
    // Any non-null address works: only the distance between the casts matters.
    T* probe = reinterpret_cast<T*>(0x1000);
    return reinterpret_cast<char*>(static_cast<I*>(static_cast<Via*>(probe))) - reinterpret_cast<char*>(probe);
}

#define COM_INTERFACE(Class, Interface)                                                                                \
    {                                                                                                                  \
        &IID_##Interface, InterfaceOffset<Class, Interface>()                                                          \
    }
#define COM_INTERFACE_VIA(Class, Interface, Via)                                                                       \
    {                                                                                                                  \
        &IID_##Interface, InterfaceOffset<Class, Interface, Via>()                                                     \
    }
#define COM_INTERFACE_END                                                                                              \
    {                                                                                                                  \
        nullptr, 0                                                                                                     \
    }

// Base of every object class. A class adds `static const tagInterfaceEntry* InterfaceMap()` and
// may override FinalConstruct and FinalRelease; the holders below supply IUnknown.
class CComObjectRoot
{
public:
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // The server that made the object; valid for the object's whole life.
    CAtlDllModule& Module() const { return *m_module; }
    // The aggregate's controlling unknown, or null when the object stands alone.
    IUnknown* OuterUnknown() const { return m_outer; }

    static HRESULT InternalQueryInterface(void* object, const tagInterfaceEntry* map, REFIID iid, void** out);

protected:
    void Attach(CAtlDllModule& module, IUnknown* outer)
    {
        m_module = &module;
        m_outer = outer;
    }
    ULONG InternalAddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refCount)); }
    ULONG InternalRelease() { return static_cast<ULONG>(InterlockedDecrement(&m_refCount)); }
    // Keeps FinalRelease's own AddRef/Release pairs from destroying the object a second time.
    void GuardDestruction() { m_refCount = 0x3FFFFFFF; }

    LONG m_refCount = 0;

private:
    CAtlDllModule* m_module = nullptr;
    IUnknown* m_outer = nullptr;  // borrowed: the outer object owns us, not the other way round
};

void AtlModuleLock(CAtlDllModule& module);
void AtlModuleUnlock(CAtlDllModule& module);

// A stand-alone object of class T: T's interfaces with T's own reference count.
template <class T>
class CComObject final : public T
{
public:
    explicit CComObject(CAtlDllModule& module)
    {
        this->Attach(module, nullptr);
        AtlModuleLock(module);
    }
    ~CComObject()
    {
        this->GuardDestruction();
        this->FinalRelease();
        AtlModuleUnlock(this->Module());
    }

    STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override
    {
        ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        return CComObjectRoot::InternalQueryInterface(static_cast<T*>(this), T::InterfaceMap(), iid, out);
    }

    static HRESULT CreateInstance(CAtlDllModule& module, REFIID iid, void** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        auto* object = new (std::nothrow) CComObject<T>(module);
        if (!object)
            return E_OUTOFMEMORY;
        object->AddRef();
        // A FinalConstruct that throws must still see the object released, or the server stays locked.
        HRESULT hr = ComBoundary([&] { return object->FinalConstruct(); });
        if (SUCCEEDED(hr))
            hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
};

// T inside an aggregate: every IUnknown call on T's interfaces goes to the outer object.
template <class T>
class CComContainedObject final : public T
{
public:
    CComContainedObject(CAtlDllModule& module, IUnknown* outer) { this->Attach(module, outer); }

    STDMETHOD_(ULONG, AddRef)() override { return this->OuterUnknown()->AddRef(); }
    STDMETHOD_(ULONG, Release)() override { return this->OuterUnknown()->Release(); }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        return this->OuterUnknown()->QueryInterface(iid, out);
    }

    HRESULT InnerQueryInterface(REFIID iid, void** out)
    {
        return CComObjectRoot::InternalQueryInterface(static_cast<T*>(this), T::InterfaceMap(), iid, out);
    }
    void PrepareFinalRelease() { this->GuardDestruction(); }
};

// The inner object of an aggregate: its own IUnknown is the non-delegating one that the outer
// object holds; the contained T answers the interfaces.
template <class T>
class CComAggObject final : public IUnknown
{
public:
    CComAggObject(CAtlDllModule& module, IUnknown* outer) : m_contained(module, outer) { AtlModuleLock(module); }
    ~CComAggObject()
    {
        m_contained.PrepareFinalRelease();
        m_contained.FinalRelease();
        AtlModuleUnlock(m_contained.Module());
    }
    CComAggObject(const CComAggObject&) = delete;
    CComAggObject& operator=(const CComAggObject&) = delete;

    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(InterlockedIncrement(&m_refCount)); }
    STDMETHOD_(ULONG, Release)() override
    {
        ULONG count = static_cast<ULONG>(InterlockedDecrement(&m_refCount));
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return m_contained.InnerQueryInterface(iid, out);
    }

    // Aggregation hands out only the inner IUnknown (COM's rule for creating an aggregate).
    static HRESULT CreateInstance(CAtlDllModule& module, IUnknown* outer, void** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!outer)
            return E_INVALIDARG;
        auto* object = new (std::nothrow) CComAggObject<T>(module, outer);
        if (!object)
            return E_OUTOFMEMORY;
        object->AddRef();
        HRESULT hr = ComBoundary([&] { return object->m_contained.FinalConstruct(); });
        if (SUCCEEDED(hr)) {
            *out = static_cast<IUnknown*>(object);
            return S_OK;
        }
        object->Release();
        return hr;
    }

private:
    LONG m_refCount = 0;
    CComContainedObject<T> m_contained;
};
