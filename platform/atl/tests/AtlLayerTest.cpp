// The template library driven through COM calls only: a counter class built on it, created by its
// factory, stand-alone and inside an aggregate, with the type library embedded in this program.
#include <gtest/gtest.h>

#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>
#include <shlwapi.h>

#include <map>
#include <new>
#include <stdexcept>
#include <string>

#include "AtlModule.h"
#include "AtlTestLib.h"
#include "ClassFactory.h"
#include "ComObject.h"
#include "ComPtr.h"
#include "ConnectionPointContainerImpl.h"
#include "DispatchImpl.h"
#include "ObjectSafetyImpl.h"
#include "ObjectWithSiteImpl.h"
#include "ProvideClassInfo2Impl.h"
#include "Registrar.h"
#include "RegKey.h"
#include "SupportErrorInfoImpl.h"
#include "TypeLibrary.h"

namespace {

// Counter objects now alive: FinalConstruct adds one and FinalRelease takes it off, so a test that
// ends at 0 has shown that each object was torn down exactly once.
int liveCounters = 0;
// What the next FinalConstruct throws: nothing, std::bad_alloc or another exception.
enum class ConstructFailure
{
    None,
    OutOfMemory,
    Other
};
// Global, because the factory makes the object and a test has no other way to reach
// FinalConstruct. A test that sets it must set it back to None, or later tests would fail to
// create counters.
ConstructFailure constructFailure = ConstructFailure::None;

// A running total behind a dual interface, with the library's templates as bases so that one
// object can exercise them together. The tests make it through CComClassFactory, never directly.
class CCounter
    : public CComObjectRoot,
      public IDispatchImpl<CCounter, ICounter, &IID_ICounter>,
      public ISupportErrorInfoImpl<&IID_ICounter>,
      public IProvideClassInfo2Impl<CCounter, &CLSID_Counter, &DIID__ICounterEvents>,
      public IObjectWithSiteImpl<CCounter>,
      public IObjectSafetyImpl<CCounter, INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA>,
      public IConnectionPointContainerEmptyImpl<CCounter>
{
public:
    // IDispatch is reached by way of ICounter, the dual interface that extends it. The eight
    // interfaces match the answered list in the first test, so a new one goes into both.
    static const tagInterfaceEntry* InterfaceMap()
    {
        static const tagInterfaceEntry map[] = {
            COM_INTERFACE(CCounter, ICounter),
            COM_INTERFACE_VIA(CCounter, IDispatch, ICounter),
            COM_INTERFACE(CCounter, ISupportErrorInfo),
            COM_INTERFACE(CCounter, IProvideClassInfo),
            COM_INTERFACE(CCounter, IProvideClassInfo2),
            COM_INTERFACE(CCounter, IObjectWithSite),
            COM_INTERFACE(CCounter, IObjectSafety),
            COM_INTERFACE(CCounter, IConnectionPointContainer),
            COM_INTERFACE_END,
        };
        return map;
    }

    HRESULT FinalConstruct()
    {
        ++liveCounters;  // FinalRelease counts it down again, also after a failure here
        // Throws only after counting itself, so a teardown that skipped FinalRelease would leave
        // liveCounters at 1 and show up in the test.
        if (constructFailure == ConstructFailure::OutOfMemory)
            throw std::bad_alloc();
        if (constructFailure == ConstructFailure::Other)
            throw std::runtime_error("construction failed");
        return S_OK;
    }
    void FinalRelease()
    {
        // An AddRef/Release pair here must not destroy the object a second time.
        static_cast<ICounter*>(this)->AddRef();
        static_cast<ICounter*>(this)->Release();
        --liveCounters;
    }

    // The null check comes before the addition, so a refused call leaves the total as it was.
    STDMETHOD(Add)(LONG amount, LONG* total) override
    {
        if (!total)
            return E_POINTER;
        m_total += amount;
        *total = m_total;
        return S_OK;
    }
    STDMETHOD(get_Total)(LONG* total) override
    {
        if (!total)
            return E_POINTER;
        *total = m_total;
        return S_OK;
    }

private:
    LONG m_total = 0;
};

const tagObjectEntry kObjects[] = {
    {&CLSID_Counter, &CComClassFactory<CCounter>::Create},
    {nullptr, nullptr},
};
// Only the closing row: these tests never call the module's own registration, and RegistrarTest
// brings its own rows.
const tagRegistryRow kNoRows[] = {{nullptr, nullptr, nullptr}};

// A plain reference-counted object that records what it is asked.
class CCountedUnknown : public IUnknown
{
public:
    // Counts without ever deleting, since the tests keep these objects on the stack; refs starts
    // at 1 for the test's own hold, so 2 means that one other reference is held.
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG refs = 1;
};

// The outer object of an aggregate: holds the inner IUnknown and hands ICounter out of it.
class COuter : public IUnknown
{
public:
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        // Counts each query, so a test can see whether a call on an inner interface really came
        // out here.
        ++queries;
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        // Anything but IUnknown goes to the inner object's own IUnknown. That one must answer from
        // its table and not delegate back here, or the two would call each other without end.
        return inner ? inner->QueryInterface(iid, out) : E_NOINTERFACE;
    }
    ULONG refs = 1;
    int queries = 0;
    // Releasing it destroys the inner object, so interfaces taken from the aggregate have to be
    // released first.
    CComPtr<IUnknown> inner;
};

// Googletest makes a new fixture for each test, so every test starts with its own module and a
// lock count of zero.
class AtlLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        module.Attach(GetModuleHandleW(nullptr));
    }
    void TearDown() override
    {
        // The test body's smart pointers are gone by now, so a count above zero means a leaked
        // reference. Objects have to end before COM is shut down below.
        EXPECT_EQ(0, module.LockCount()) << "objects or factories left alive";
        CoUninitialize();
    }

    // The checks here and in NewCounter are EXPECT, as ASSERT needs a function returning void. On
    // failure the caller gets an empty pointer.
    CComPtr<IClassFactory> Factory()
    {
        CComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK, module.DllGetClassObject(CLSID_Counter, IID_IClassFactory, factory.ReceiveVoid()));
        return factory;
    }

    CComPtr<ICounter> NewCounter()
    {
        CComPtr<ICounter> counter;
        // The temporary factory pointer ends with this statement; the counter must live on without
        // it.
        EXPECT_EQ(S_OK, Factory()->CreateInstance(nullptr, IID_ICounter, counter.ReceiveVoid()));
        return counter;
    }

    CAtlDllModule module{kObjects, kNoRows};
};

// Takes the IUnknown pointer as the identity and reaches it again through every listed interface:
// COM requires the same pointer each time, while other interface pointers may differ.
TEST_F(AtlLayerTest, QueryInterfaceAnswersExactlyTheTableAndOneIdentity)
{
    CComPtr<ICounter> counter = NewCounter();
    ASSERT_TRUE(counter);
    CComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, counter->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));

    const IID* answered[] = {
        &IID_ICounter,           &IID_IDispatch,       &IID_ISupportErrorInfo, &IID_IProvideClassInfo,
        &IID_IProvideClassInfo2, &IID_IObjectWithSite, &IID_IObjectSafety,     &IID_IConnectionPointContainer};
    for (const IID* iid : answered) {
        CComPtr<IUnknown> viaInterface;
        ASSERT_EQ(S_OK, counter->QueryInterface(*iid, viaInterface.ReceiveVoid()));
        CComPtr<IUnknown> back;
        ASSERT_EQ(S_OK, viaInterface->QueryInterface(IID_IUnknown, back.ReceiveVoid()));
        EXPECT_EQ(identity.Get(), back.Get()) << "IUnknown through another interface is another object";
    }
    const IID* refused[] = {&IID_IPersist, &IID_IClassFactory, &IID_IOleObject};
    for (const IID* iid : refused) {
        // Starts at a non-null value so the check below proves that the failing call cleared it,
        // not that it was null from the start. Later tests use the same trick.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, counter->QueryInterface(*iid, &out));
        EXPECT_EQ(nullptr, out);
    }
    EXPECT_EQ(E_POINTER, counter->QueryInterface(IID_ICounter, nullptr));
}

// Follows the unload answer through three holders in turn: a factory, an object and an explicit
// lock. At each stage the earlier holder has been released, so S_FALSE can only come from the one
// left.
TEST_F(AtlLayerTest, ObjectsAndFactoriesHoldTheServerLockedUntilReleased)
{
    EXPECT_EQ(S_OK, module.DllCanUnloadNow());
    CComPtr<IClassFactory> factory = Factory();
    EXPECT_EQ(S_FALSE, module.DllCanUnloadNow()) << "a live factory must keep the server";

    CComPtr<ICounter> counter;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ICounter, counter.ReceiveVoid()));
    EXPECT_EQ(1, liveCounters);
    factory.Release();
    EXPECT_EQ(S_FALSE, module.DllCanUnloadNow()) << "a live object must keep the server";
    counter.Release();
    EXPECT_EQ(0, liveCounters) << "FinalRelease ran once";
    EXPECT_EQ(S_OK, module.DllCanUnloadNow());

    factory = Factory();
    ASSERT_EQ(S_OK, factory->LockServer(TRUE));
    factory.Release();
    EXPECT_EQ(S_FALSE, module.DllCanUnloadNow()) << "LockServer(TRUE) must keep the server";
    // The lock is counted by the module rather than by the factory that took it, so a new factory
    // can undo it.
    Factory()->LockServer(FALSE);
    EXPECT_EQ(S_OK, module.DllCanUnloadNow());
}

TEST_F(AtlLayerTest, ClassObjectErrors)
{
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, module.DllGetClassObject(IID_ICounter, IID_IClassFactory, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_POINTER, module.DllGetClassObject(CLSID_Counter, IID_IClassFactory, nullptr));
    out = reinterpret_cast<void*>(1);
    // The class is known, but its factory does not offer ICounter; only the objects it makes do.
    EXPECT_EQ(E_NOINTERFACE, module.DllGetClassObject(CLSID_Counter, IID_ICounter, &out));
    EXPECT_EQ(nullptr, out);

    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, Factory()->CreateInstance(nullptr, IID_IPersist, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0, liveCounters);
}

// No exception leaves the factory, and the object it failed to make is gone (TearDown checks the
// server's lock count).
TEST_F(AtlLayerTest, AnExceptionInConstructionBecomesAnHresult)
{
    const struct
    {
        ConstructFailure failure;
        HRESULT expected;
    } cases[] = {{ConstructFailure::OutOfMemory, E_OUTOFMEMORY}, {ConstructFailure::Other, E_UNEXPECTED}};
    CComPtr<IClassFactory> factory = Factory();
    for (const auto& c : cases) {
        constructFailure = c.failure;
        void* out = reinterpret_cast<void*>(1);
        const HRESULT alone = factory->CreateInstance(nullptr, IID_ICounter, &out);
        COuter outer;
        const HRESULT aggregated = factory->CreateInstance(&outer, IID_IUnknown, outer.inner.ReceiveVoid());
        // Reset before the checks, so that the switch is off again whatever they find, and only
        // after both creations, which each read it.
        constructFailure = ConstructFailure::None;
        EXPECT_EQ(alone, c.expected) << "got 0x" << std::hex << alone << ", expected 0x" << c.expected;
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(aggregated, c.expected)
            << "aggregated: got 0x" << std::hex << aggregated << ", expected 0x" << c.expected;
        // Still 1, the outer object's starting count: a failed inner object must give back any
        // reference it took on its outer one.
        EXPECT_EQ(outer.refs, 1u) << "the outer object was kept";
    }
    EXPECT_EQ(0, liveCounters);
}

TEST_F(AtlLayerTest, AggregatedObjectDelegatesToItsOuterObject)
{
    COuter outer;
    void* out = reinterpret_cast<void*>(1);
    // An outer object may ask a factory for IUnknown only, because that is the one interface whose
    // counting and queries stay with the inner object; the rest delegate.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, Factory()->CreateInstance(&outer, IID_ICounter, &out))
        << "an aggregate may only ask for the inner IUnknown";
    EXPECT_EQ(nullptr, out);

    ASSERT_EQ(S_OK, Factory()->CreateInstance(&outer, IID_IUnknown, outer.inner.ReceiveVoid()));
    EXPECT_EQ(1u, outer.refs) << "creating the inner object must not hold the outer one";

    CComPtr<ICounter> counter;
    // Count of the outer object from here: 1 at the start, 2 with counter, 3 with identity, then
    // back to 1 as both are released.
    ASSERT_EQ(S_OK, outer.QueryInterface(IID_ICounter, counter.ReceiveVoid()));
    EXPECT_EQ(2u, outer.refs) << "the inner interface counts on the outer object";

    int queriesBefore = outer.queries;
    CComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, counter->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity.Get()) << "the aggregate has the outer identity";
    EXPECT_EQ(queriesBefore + 1, outer.queries) << "QueryInterface of an inner interface goes to the outer object";

    LONG total = 0;
    EXPECT_EQ(S_OK, counter->Add(7, &total));
    EXPECT_EQ(7, total);

    identity.Release();
    counter.Release();
    EXPECT_EQ(1u, outer.refs);
    EXPECT_EQ(S_FALSE, module.DllCanUnloadNow());
    outer.inner.Release();
    EXPECT_EQ(0, liveCounters);
}

TEST_F(AtlLayerTest, DispatchGoesThroughTheEmbeddedTypeLibrary)
{
    CComPtr<IDispatch> dispatch;
    // The temporary counter pointer ends with this statement, and dispatch alone keeps the object
    // alive.
    ASSERT_EQ(S_OK, NewCounter()->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid()));

    UINT count = 0;
    EXPECT_EQ(S_OK, dispatch->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    CComPtr<ITypeInfo> info;
    EXPECT_EQ(DISP_E_BADINDEX, dispatch->GetTypeInfo(1, 0, info.Receive()));
    ASSERT_EQ(S_OK, dispatch->GetTypeInfo(0, 0, info.Receive()));

    struct NameCase
    {
        const wchar_t* name;
        HRESULT result;
        DISPID id;
    };
    // An unknown name has to return an error and also set the ID to DISPID_UNKNOWN, which the
    // starting value of 0 cannot mimic.
    const NameCase names[] = {
        {L"Add", S_OK, 1}, {L"total", S_OK, 2}, {L"Subtract", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}};
    for (const NameCase& c : names) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        EXPECT_EQ(c.result, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << "name " << c.name;
        EXPECT_EQ(c.id, id) << "name " << c.name;
    }

    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_I4;
    argument.lVal = 5;
    // One argument for a method with two parameters: total is not passed but comes back through
    // result, as the call's return value.
    DISPPARAMS params = {&argument, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr));
    // A second call with the same 5 shows that the object keeps state: 5 after the first, 10 now.
    ASSERT_EQ(S_OK, dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(10, result.lVal);

    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VariantClear(&result);
    ASSERT_EQ(S_OK, dispatch->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
    EXPECT_EQ(10, result.lVal);

    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE,
              dispatch->Invoke(1, IID_ICounter, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              dispatch->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr));
}

TEST_F(AtlLayerTest, ErrorInfoAndClassInfo)
{
    CComPtr<ICounter> counter = NewCounter();
    CComPtr<ISupportErrorInfo> errorInfo;
    ASSERT_EQ(S_OK, counter.QueryInterface(IID_ISupportErrorInfo, errorInfo));
    EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(IID_ICounter));
    // The template was given ICounter alone, so even its base interface IDispatch answers S_FALSE.
    EXPECT_EQ(S_FALSE, errorInfo->InterfaceSupportsErrorInfo(IID_IDispatch));

    CComPtr<IProvideClassInfo2> classInfo;
    ASSERT_EQ(S_OK, counter.QueryInterface(IID_IProvideClassInfo2, classInfo));
    CComPtr<ITypeInfo> coclass;
    ASSERT_EQ(S_OK, classInfo->GetClassInfo(coclass.Receive()));
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, coclass->GetTypeAttr(&attributes));
    EXPECT_EQ(TKIND_COCLASS, attributes->typekind);
    EXPECT_TRUE(IsEqualGUID(CLSID_Counter, attributes->guid));
    coclass->ReleaseTypeAttr(attributes);

    GUID source = GUID_NULL;
    EXPECT_EQ(S_OK, classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
    EXPECT_TRUE(IsEqualGUID(DIID__ICounterEvents, source));
    EXPECT_EQ(E_INVALIDARG, classInfo->GetGUID(7, &source));
    EXPECT_EQ(E_POINTER, classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr));
}

TEST_F(AtlLayerTest, SiteIsHeldUntilReplacedOrTheObjectEnds)
{
    CComPtr<ICounter> counter = NewCounter();
    CComPtr<IObjectWithSite> withSite;
    ASSERT_EQ(S_OK, counter.QueryInterface(IID_IObjectWithSite, withSite));

    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_FAIL, withSite->GetSite(IID_IUnknown, &out)) << "no site yet";
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_POINTER, withSite->GetSite(IID_IUnknown, nullptr));

    // Count of first: 1, then 2 when set, 3 while got holds it, 2 after got is released and 1 once
    // second takes its place.
    CCountedUnknown first, second;
    ASSERT_EQ(S_OK, withSite->SetSite(&first));
    EXPECT_EQ(2u, first.refs);
    CComPtr<IUnknown> got;
    ASSERT_EQ(S_OK, withSite->GetSite(IID_IUnknown, got.ReceiveVoid()));
    EXPECT_EQ(static_cast<IUnknown*>(&first), got.Get());
    got.Release();
    // GetSite passes the request to the site, so an interface the site lacks gives E_NOINTERFACE,
    // not the E_FAIL of a missing site.
    EXPECT_EQ(E_NOINTERFACE, withSite->GetSite(IID_IDispatch, got.ReceiveVoid()));

    ASSERT_EQ(S_OK, withSite->SetSite(&second));
    EXPECT_EQ(1u, first.refs) << "the replaced site must be released";
    EXPECT_EQ(2u, second.refs);
    withSite.Release();
    counter.Release();
    EXPECT_EQ(1u, second.refs) << "the final release must release the site";
}

TEST_F(AtlLayerTest, SafetyOptionsFollowMaskAndEnabledBits)
{
    CComPtr<ICounter> counter = NewCounter();
    CComPtr<IObjectSafety> safety;
    ASSERT_EQ(S_OK, counter.QueryInterface(IID_IObjectSafety, safety));

    DWORD supported = 99, enabled = 99;
    EXPECT_EQ(E_POINTER, safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled));
    EXPECT_EQ(E_POINTER, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, nullptr));
    EXPECT_EQ(E_NOINTERFACE, safety->GetInterfaceSafetyOptions(IID_IPersist, &supported, &enabled));
    EXPECT_EQ(0u, supported);
    EXPECT_EQ(0u, enabled);
    ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
    EXPECT_EQ(3u, supported);
    EXPECT_EQ(0u, enabled) << "nothing is enabled at creation";

    EXPECT_EQ(E_NOINTERFACE, safety->SetInterfaceSafetyOptions(IID_IPersist, 1, 1));
    EXPECT_EQ(E_FAIL, safety->SetInterfaceSafetyOptions(IID_IDispatch, 4, 4)) << "an unsupported bit in the mask";
    // Mask 5 mixes the unsupported bit 4 with the valid bit 1; one bad bit is enough to refuse the
    // call, even though enabled asks for bit 1 alone.
    EXPECT_EQ(E_FAIL, safety->SetInterfaceSafetyOptions(IID_IDispatch, 5, 1));

    struct Step
    {
        DWORD mask, enabled, expected;
    };
    // current := (current AND NOT mask) OR (mask AND enabled), shared by all interfaces.
    const Step steps[] = {{3, 1, 1}, {2, 2, 3}, {1, 0, 2}, {0, 3, 2}, {2, 1, 0}, {3, 7, 3}};
    // The steps build on each other from 0: mask 3 with 1 gives 1, mask 2 adds bit 2 for 3, mask 1
    // with 0 clears bit 1 and leaves 2, mask 0 changes nothing, mask 2 with 1 clears bit 2, and
    // mask 3 with 7 gives 3 because bit 4 lies outside the mask.
    for (const Step& step : steps) {
        ASSERT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_ICounter, step.mask, step.enabled));
        ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
        EXPECT_EQ(step.expected, enabled) << "mask " << step.mask << " enabled " << step.enabled;
    }
}

TEST_F(AtlLayerTest, ConnectionPointContainerHasNoConnectionPoints)
{
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(S_OK, NewCounter().QueryInterface(IID_IConnectionPointContainer, container));

    IConnectionPoint* point = reinterpret_cast<IConnectionPoint*>(1);
    EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(DIID__ICounterEvents, &point));
    EXPECT_EQ(nullptr, point);
    EXPECT_EQ(E_POINTER, container->FindConnectionPoint(DIID__ICounterEvents, nullptr));

    CComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(S_OK, container->EnumConnectionPoints(points.Receive()));
    // With the container gone, the enumerator is the sole holder of the server.
    container.Release();
    EXPECT_EQ(S_FALSE, module.DllCanUnloadNow()) << "the enumerator keeps the server";
    ULONG fetched = 9;
    EXPECT_EQ(S_FALSE, points->Next(1, &point, &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(S_FALSE, points->Skip(1));
    EXPECT_EQ(S_OK, points->Reset());
    CComPtr<IEnumConnectionPoints> clone;
    EXPECT_EQ(S_OK, points->Clone(clone.Receive()));
    EXPECT_TRUE(clone);
}

// Everything below a registry key as "key|value name=data" lines, key paths relative to it.
void ReadTree(HKEY key, const std::wstring& path, std::map<std::wstring, std::wstring>& tree)
{
    // operator[] inserts an empty string. The default value has an empty name and so the same map
    // key, which means its data, if any, replaces this entry.
    tree[path + L"|"];  // the key itself, even when it has no values
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        BYTE data[1024];
        DWORD nameLength = 256, dataSize = sizeof(data), type = 0;
        // Ends at the first error, normally the end of the list; data over 1024 bytes or names
        // over 255 characters would also stop it, so keep test rows short.
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        std::wstring text = type == REG_SZ ? std::wstring(reinterpret_cast<wchar_t*>(data)) : L"<binary>";
        tree[path + L"|" + name] = text;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        CRegKey child;
        if (child.Open(key, name, KEY_READ) == ERROR_SUCCESS)
            ReadTree(child.Get(), path.empty() ? name : path + L"\\" + name, tree);
    }
}

// Runs the registrar against a scratch key under HKEY_CURRENT_USER, so the real class
// registrations stay untouched and no extra rights are needed. Each test starts with CLSID\{other}
// already there.
class RegistrarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SHDeleteKeyW(HKEY_CURRENT_USER, kRoot);
        ASSERT_EQ(ERROR_SUCCESS, root.Create(HKEY_CURRENT_USER, kRoot, KEY_ALL_ACCESS));
        // A shared parent with a key of another server in it.
        CRegKey other;
        ASSERT_EQ(ERROR_SUCCESS, other.Create(root.Get(), L"CLSID\\{other}", KEY_ALL_ACCESS));
    }
    void TearDown() override
    {
        root.Close();
        SHDeleteKeyW(HKEY_CURRENT_USER, kRoot);
    }
    std::map<std::wstring, std::wstring> Tree()
    {
        std::map<std::wstring, std::wstring> tree;
        ReadTree(root.Get(), L"", tree);
        return tree;
    }

    static constexpr const wchar_t* kRoot = L"Software\\SuiteAtlRegistrarTest";
    CRegKey root;
};

TEST_F(RegistrarTest, WritesExactlyTheListedKeysAndRemovesExactlyThem)
{
    const tagRegistryRow rows[] = {
        {L"Sample.Thing", nullptr, L"Thing Class"},
        {L"Sample.Thing\\CLSID", nullptr, L"{thing}"},
        {L"CLSID\\{thing}", nullptr, L"Thing Class"},
        {L"CLSID\\{thing}\\Programmable", nullptr, nullptr},
        {L"CLSID\\{thing}\\InprocServer32", nullptr, L"%MODULE%"},
        {L"CLSID\\{thing}\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {L"CLSID\\{thing}\\ToolboxBitmap32", nullptr, L"%MODULE%, 102"},
        {nullptr, nullptr, nullptr},
    };
    std::map<std::wstring, std::wstring> before = Tree();
    // A made-up path: it has to replace %MODULE% in the rows, also when more text follows, as in
    // the toolbox row.
    CRegistrar registrar(root.Get(), L"C:\\servers\\thing.dll");
    ASSERT_EQ(S_OK, registrar.Register(rows));

    std::map<std::wstring, std::wstring> expected = before;
    expected[L"Sample.Thing|"] = L"Thing Class";
    expected[L"Sample.Thing\\CLSID|"] = L"{thing}";
    expected[L"CLSID\\{thing}|"] = L"Thing Class";
    // Only inserts the entry with empty data: a row without name or data makes a bare key.
    expected[L"CLSID\\{thing}\\Programmable|"];
    expected[L"CLSID\\{thing}\\InprocServer32|"] = L"C:\\servers\\thing.dll";
    expected[L"CLSID\\{thing}\\InprocServer32|ThreadingModel"] = L"Apartment";
    expected[L"CLSID\\{thing}\\ToolboxBitmap32|"] = L"C:\\servers\\thing.dll, 102";
    std::map<std::wstring, std::wstring> after = Tree();
    for (const auto& [line, data] : expected) {
        auto found = after.find(line);
        ASSERT_NE(after.end(), found) << "missing " << std::string(line.begin(), line.end());
        EXPECT_TRUE(found->second == data) << "wrong data at " << std::string(line.begin(), line.end());
    }
    // The root, CLSID and the other server's key make 3 entries and the rows add 7, so 10 are
    // expected. The equal size, after each expected entry was found, rules out extras.
    EXPECT_EQ(expected.size(), after.size()) << "registration wrote keys or values it does not list";

    // Sample.Thing goes, but CLSID has to stay because it also holds the other server's key.
    ASSERT_EQ(S_OK, registrar.Unregister(rows));
    EXPECT_TRUE(Tree() == before) << "unregistration must leave the shared parents and the other server's key";
    EXPECT_EQ(S_OK, registrar.Unregister(rows)) << "unregistering twice is harmless";
}

// Works on the real HKEY_CLASSES_ROOT, since type library registration is given no scratch root
// here, and takes its entries out again at the end.
TEST_F(AtlLayerTest, TypeLibraryRegistersFromResourceOneAndUnregisters)
{
    std::wstring path = module.ModulePath();
    const wchar_t* typeLibKey = L"TypeLib\\{5C2B3E1A-7D44-4F0B-9E61-3A8F0C2D4B70}\\1.0";
    const wchar_t* interfaceKey = L"Interface\\{5C2B3E1A-7D44-4F0B-9E61-3A8F0C2D4B71}";
    ASSERT_EQ(S_OK, RegisterModuleTypeLibrary(path));

    wchar_t data[MAX_PATH] = {};
    LONG size = sizeof(data);
    // Under the version come the language, 0 for neutral, and the platform, so this expects a
    // 32-bit program.
    ASSERT_EQ(ERROR_SUCCESS,
              RegQueryValueW(HKEY_CLASSES_ROOT, (std::wstring(typeLibKey) + L"\\0\\win32").c_str(), data, &size));
    EXPECT_TRUE(path == data) << "the type library path is this program";
    // The size is in bytes and the last call overwrote it with the length it returned, so it is
    // set again.
    size = sizeof(data);
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueW(HKEY_CLASSES_ROOT, typeLibKey, data, &size));
    EXPECT_TRUE(std::wstring(L"AtlTest 1.0 类型库") == data) << "the help string read back in the ANSI code page";
    CRegKey key;
    EXPECT_EQ(ERROR_SUCCESS, key.Open(HKEY_CLASSES_ROOT, interfaceKey, KEY_READ)) << "the dual interface";

    ASSERT_EQ(S_OK, UnregisterModuleTypeLibrary(path));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.Open(HKEY_CLASSES_ROOT, typeLibKey, KEY_READ));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.Open(HKEY_CLASSES_ROOT, interfaceKey, KEY_READ));
}

}  // namespace
