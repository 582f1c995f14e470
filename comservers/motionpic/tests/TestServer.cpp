/*
 * Creates the control straight from the DLL, without needing its registration. The constructor
 * loads the module and looks up its exports, and the create methods get a class factory from
 * DllGetClassObject and ask it for an object. The advise sink records the view changes reported to
 * it, once SetViewSink has connected it to a control.
 */
#include "TestServer.h"

#include "ComResult.h"

namespace motionpictest {

const char* ServerPath() { return MOTIONPIC_DLL; }

CTestServer::CTestServer(const char* path)
{
    m_module = LoadLibraryA(path ? path : ServerPath());
    if (!m_module)
        return;
    m_canUnloadNow = reinterpret_cast<decltype(m_canUnloadNow)>(GetProcAddress(m_module, "DllCanUnloadNow"));
    m_getClassObject = reinterpret_cast<decltype(m_getClassObject)>(GetProcAddress(m_module, "DllGetClassObject"));
    if (!m_canUnloadNow || !m_getClassObject) {
        FreeLibrary(m_module);
        m_module = nullptr;
    }
}

CTestServer::~CTestServer()
{
    // Kept loaded: COM may hold the same module for the registered class.
}

// Gives back this object's own reference to the module, so true doesn't prove the DLL has left the
// process. The entry points are cleared with it: later create calls return an empty pointer, and a
// second Unload returns false.
bool CTestServer::Unload()
{
    if (!m_module)
        return false;
    BOOL freed = FreeLibrary(m_module);
    m_module = nullptr;
    m_canUnloadNow = nullptr;
    m_getClassObject = nullptr;
    return freed != FALSE;
}

CComPtr<ICmotionpic> CTestServer::CreateControl() const
{
    CComPtr<ICmotionpic> control;
    CComPtr<IClassFactory> factory;
    if (!m_getClassObject || FAILED(m_getClassObject(CLSID_Cmotionpic, IID_IClassFactory, factory.ReceiveVoid())))
        return control;
    // The HRESULT is dropped; a caller sees failure as an empty pointer.
    factory->CreateInstance(nullptr, IID_ICmotionpic, control.ReceiveVoid());
    return control;
}

CComPtr<IUnknown> CTestServer::CreateAggregated(IUnknown* outer) const
{
    CComPtr<IUnknown> inner;
    CComPtr<IClassFactory> factory;
    if (!m_getClassObject || FAILED(m_getClassObject(CLSID_Cmotionpic, IID_IClassFactory, factory.ReceiveVoid())))
        return inner;
    // COM lets an aggregated object be created only through IID_IUnknown; the outer object holds
    // this inner unknown to control its lifetime.
    factory->CreateInstance(outer, IID_IUnknown, inner.ReceiveVoid());
    return inner;
}

STDMETHODIMP CTestAdviseSink::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    // The three interfaces form one inheritance chain, so a single pointer serves them all.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAdviseSink) || IsEqualIID(iid, IID_IAdviseSinkEx)) {
        *out = static_cast<IAdviseSinkEx*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(void) CTestAdviseSink::OnViewChange(DWORD aspect, LONG index)
{
    // The record is updated before the callback runs, so the callback already sees this change
    // counted.
    ++viewChanges;
    lastAspect = aspect;
    lastIndex = index;
    if (onViewChange)
        onViewChange();
}

HRESULT SetViewSink(ICmotionpic* control, IAdviseSink* sink)
{
    CComPtr<IViewObject> view;
    RETURN_IF_FAILED(control->QueryInterface(IID_IViewObject, view.ReceiveVoid()));
    // A view object keeps one advise connection, so a new sink replaces the last and null ends it.
    return view->SetAdvise(DVASPECT_CONTENT, 0, sink);
}

}  // namespace motionpictest
