#pragma once
// motionpic.dll loaded into the test, its controls made through its own class factory, and a
// view advise sink standing in for a container.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <functional>

#include "ComPtr.h"
#include "motionpic.h"

namespace motionpictest {

class CTestServer
{
public:
    // The DLL at `path` (default: the built server), kept loaded unless Unload is called.
    explicit CTestServer(const char* path = nullptr);
    ~CTestServer();
    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    HRESULT CanUnloadNow() const { return m_canUnloadNow(); }
    CComPtr<ICmotionpic> CreateControl() const;
    bool Unload();
    // The control as the inner object of an aggregate: its non-delegating IUnknown.
    CComPtr<IUnknown> CreateAggregated(IUnknown* outer) const;

private:
    HMODULE m_module = nullptr;
    HRESULT(STDAPICALLTYPE* m_canUnloadNow)() = nullptr;
    HRESULT(STDAPICALLTYPE* m_getClassObject)(REFCLSID, REFIID, void**) = nullptr;
};

// The DLL's path as Wine's programs take it.
const char* ServerPath();

// Counts what a container hears; `onViewChange` lets a test act as a container would.
class CTestAdviseSink : public IAdviseSinkEx
{
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
    STDMETHOD_(ULONG, AddRef)() override { return ++m_references; }
    STDMETHOD_(ULONG, Release)() override { return --m_references; }
    STDMETHOD_(void, OnDataChange)(FORMATETC*, STGMEDIUM*) override {}
    STDMETHOD_(void, OnViewChange)(DWORD aspect, LONG index) override;
    STDMETHOD_(void, OnRename)(IMoniker*) override {}
    STDMETHOD_(void, OnSave)() override {}
    STDMETHOD_(void, OnClose)() override {}
    STDMETHOD_(void, OnViewStatusChange)(DWORD) override {}

    int viewChanges = 0;
    DWORD lastAspect = 0;
    LONG lastIndex = 0;
    std::function<void()> onViewChange;

private:
    ULONG m_references = 1;  // lives on the test's stack
};

HRESULT SetViewSink(ICmotionpic* control, IAdviseSink* sink);

}  // namespace motionpictest
