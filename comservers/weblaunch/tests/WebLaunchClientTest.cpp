// weblaunch.dll as a browser would use it: loaded by path, the object made by its class factory,
// given a stand-in site whose HTML document reports a URL, with the client's registry values set
// the way the installer and the deployment set them.
#include <gtest/gtest.h>

#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>
#include <shlwapi.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ComBstr.h"
#include "ComPtr.h"
#include "RegKey.h"
#include "StandInSite.h"
#include "weblaunch.h"

namespace {

const wchar_t kProductKey[] = L"Software\\Pelmo\\DuRad";
const wchar_t kAllowedSites[] = L"https://www.pelmo.com;http://game.pelmo.com:8080";
const wchar_t kAllowedPage[] = L"https://www.pelmo.com/lobby/index.html";
// Read up to its zero, this URL would look like the allowed site.
const wchar_t kZeroUrl[] = L"https://www.pelmo.com\0.evil.example/";

std::wstring Widen(const char* text)
{
    std::wstring wide;
    for (; *text; ++text)
        wide.push_back(*text == '/' ? L'\\' : static_cast<wchar_t>(*text));
    return wide;
}

void SetString(HKEY root, const wchar_t* name, DWORD type, const std::wstring& data, bool terminated = true)
{
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(root, kProductKey, KEY_SET_VALUE));
    // RegSetValueExW counts a forgotten terminator in when a zero follows the data (NT does,
    // and Wine with it), so an unterminated value needs something else after it.
    const std::wstring stored = terminated ? data : data + L"X";
    DWORD bytes = static_cast<DWORD>((data.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key.Get(), name, 0, type, reinterpret_cast<const BYTE*>(stored.c_str()), bytes));
}

// Lines the marker program has written so far.
int MarkerRuns()
{
    std::ifstream marker(SUITE_MARKER_PROGRAM ".ran");
    int lines = 0;
    for (std::string line; std::getline(marker, line);)
        ++lines;
    return lines;
}

// The marker program starts asynchronously: wait until it has run `expected` times, then a
// little longer so that a run too many would show as well.
int WaitForMarkerRuns(int expected)
{
    for (int i = 0; i < 100 && MarkerRuns() < expected; ++i)
        Sleep(100);
    Sleep(1000);
    return MarkerRuns();
}

class WebLaunchClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        library = LoadLibraryW(Widen(SUITE_WEBLAUNCH_DLL).c_str());
        ASSERT_NE(nullptr, library) << "got no weblaunch.dll, error " << GetLastError();
        getClassObject = reinterpret_cast<decltype(getClassObject)>(
            reinterpret_cast<void*>(GetProcAddress(library, "DllGetClassObject")));
        canUnloadNow = reinterpret_cast<decltype(canUnloadNow)>(
            reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
        ASSERT_NE(nullptr, getClassObject);
        ASSERT_NE(nullptr, canUnloadNow);
    }

    void SetUp() override
    {
        CoInitialize(nullptr);
        ClearRegistry();
        DeleteFileA(SUITE_MARKER_PROGRAM ".ran");
        SetString(HKEY_LOCAL_MACHINE, L"AllowedSites", REG_SZ, kAllowedSites);
        SetString(HKEY_CURRENT_USER, L"ExeFile", REG_SZ, Widen(SUITE_MARKER_PROGRAM));
    }

    void TearDown() override
    {
        ClearRegistry();
        EXPECT_EQ(S_OK, canUnloadNow()) << "an object or factory was left alive";
        CoUninitialize();
    }

    static void ClearRegistry()
    {
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Pelmo");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Pelmo");
    }

    CComPtr<IPelmoQPPaser> NewObject(IUnknown* site)
    {
        CComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK, getClassObject(CLSID_PelmoQPPaser, IID_IClassFactory, factory.ReceiveVoid()));
        CComPtr<IPelmoQPPaser> object;
        if (!factory)
            return object;
        EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IPelmoQPPaser, object.ReceiveVoid()));
        if (object && site) {
            CComPtr<IObjectWithSite> withSite;
            EXPECT_EQ(S_OK, object.QueryInterface(IID_IObjectWithSite, withSite));
            EXPECT_EQ(S_OK, withSite->SetSite(site));
        }
        return object;
    }

    // OpenMIVOGame from a page at `url`.
    HRESULT OpenFrom(const std::wstring& url, LONG& result)
    {
        CComPtr<IPelmoQPPaser> object = NewObject(MakeStandInSite(SiteKind::HtmlDocument, url));
        result = -1;
        return object ? object->OpenMIVOGame(&result) : E_FAIL;
    }

    static HMODULE library;
    static HRESULT(STDAPICALLTYPE* getClassObject)(REFCLSID, REFIID, void**);
    static HRESULT(STDAPICALLTYPE* canUnloadNow)();
};

HMODULE WebLaunchClientTest::library = nullptr;
HRESULT(STDAPICALLTYPE* WebLaunchClientTest::getClassObject)(REFCLSID, REFIID, void**) = nullptr;
HRESULT(STDAPICALLTYPE* WebLaunchClientTest::canUnloadNow)() = nullptr;

TEST_F(WebLaunchClientTest, AllowedPageStartsTheInstalledProgram)
{
    LONG result = -1;
    EXPECT_EQ(S_OK, OpenFrom(kAllowedPage, result));
    EXPECT_EQ(0, result) << "got " << result << ", expected 0 (started)";
    EXPECT_EQ(1, WaitForMarkerRuns(1)) << "the program named by ExeFile must run once";

    // The value may also be REG_EXPAND_SZ; another allowed site and port.
    SetString(HKEY_CURRENT_USER, L"ExeFile", REG_EXPAND_SZ, Widen(SUITE_MARKER_PROGRAM));
    EXPECT_EQ(S_OK, OpenFrom(L"HTTP://Game.Pelmo.com:8080/play?room=2", result));
    EXPECT_EQ(0, result) << "got " << result << ", expected 0 (started)";
    EXPECT_EQ(2, WaitForMarkerRuns(2));
}

TEST_F(WebLaunchClientTest, PagesThatMayNotLaunchGet100AndStartNothing)
{
    struct Refused
    {
        const char* what;
        SiteKind kind;
        std::wstring url;
    };
    const Refused cases[] = {
        {"a page of another site", SiteKind::HtmlDocument, L"https://evil.example/lobby/index.html"},
        {"the allowed host as a suffix", SiteKind::HtmlDocument, L"https://evilwww.pelmo.com/"},
        {"the allowed host as a prefix", SiteKind::HtmlDocument, L"https://www.pelmo.com.evil.example/"},
        {"user info before another host", SiteKind::HtmlDocument, L"https://www.pelmo.com@evil.example/"},
        {"user info before the allowed host", SiteKind::HtmlDocument, L"https://someone@www.pelmo.com/"},
        {"another scheme", SiteKind::HtmlDocument, L"http://www.pelmo.com/"},
        {"another port", SiteKind::HtmlDocument, L"http://game.pelmo.com/"},
        {"the allowed host before a zero", SiteKind::HtmlDocument, std::wstring(kZeroUrl, std::size(kZeroUrl) - 1)},
        {"a document without URL", SiteKind::DocumentNoUrl, kAllowedPage},
        {"a container that is no HTML document", SiteKind::PlainContainer, kAllowedPage},
        {"a site without container", SiteKind::NoContainer, kAllowedPage},
        {"a site that is no client site", SiteKind::NotAClientSite, kAllowedPage},
    };
    for (const Refused& c : cases) {
        CComPtr<IPelmoQPPaser> object = NewObject(MakeStandInSite(c.kind, c.url));
        LONG result = -1;
        EXPECT_EQ(S_OK, object->OpenMIVOGame(&result)) << c.what;
        EXPECT_EQ(100, result) << c.what << ": got " << result << ", expected 100";
    }

    CComPtr<IPelmoQPPaser> noSite = NewObject(nullptr);
    LONG result = -1;
    EXPECT_EQ(S_OK, noSite->OpenMIVOGame(&result));
    EXPECT_EQ(100, result) << "no site: got " << result << ", expected 100";

    // A site taken away again counts as no site.
    CComPtr<IPelmoQPPaser> object = NewObject(MakeStandInSite(SiteKind::HtmlDocument, kAllowedPage));
    CComPtr<IObjectWithSite> withSite;
    ASSERT_EQ(S_OK, object.QueryInterface(IID_IObjectWithSite, withSite));
    ASSERT_EQ(S_OK, withSite->SetSite(nullptr));
    EXPECT_EQ(S_OK, object->OpenMIVOGame(&result));
    EXPECT_EQ(100, result) << "site removed: got " << result << ", expected 100";

    // The allowed page, last: its one run shows that none of the refused calls started anything.
    EXPECT_EQ(S_OK, OpenFrom(kAllowedPage, result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, WaitForMarkerRuns(1)) << "a refused page started the program";
}

TEST_F(WebLaunchClientTest, MissingOrUnusableAllowedSitesSettingFailsClosed)
{
    struct Setting
    {
        const char* what;
        bool present;
        DWORD type;
        const wchar_t* data;
    };
    const Setting cases[] = {
        {"no setting", false, REG_SZ, L""},
        {"an empty setting", true, REG_SZ, L""},
        {"only entries that are no bare origin", true, REG_SZ, L"https://www.pelmo.com/lobby;www.pelmo.com"},
        {"a setting of another type", true, REG_EXPAND_SZ, kAllowedSites},
    };
    for (const Setting& c : cases) {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Pelmo");
        if (c.present)
            SetString(HKEY_LOCAL_MACHINE, L"AllowedSites", c.type, c.data);
        LONG result = -1;
        EXPECT_EQ(S_OK, OpenFrom(kAllowedPage, result)) << c.what;
        EXPECT_EQ(100, result) << c.what << ": got " << result << ", expected 100";
    }
    // A page cannot widen the list: the setting lives under HKEY_LOCAL_MACHINE, the per-user
    // key beside ExeFile is not read.
    SetString(HKEY_CURRENT_USER, L"AllowedSites", REG_SZ, kAllowedSites);
    LONG result = -1;
    EXPECT_EQ(S_OK, OpenFrom(kAllowedPage, result));
    EXPECT_EQ(100, result) << "a per-user setting: got " << result << ", expected 100";
    EXPECT_EQ(0, WaitForMarkerRuns(0));
}

TEST_F(WebLaunchClientTest, ClientNotInstalledGives1WithSFalse)
{
    struct Install
    {
        const char* what;
        bool key;
        bool value;
        DWORD type;
        std::wstring data;
        bool terminated;
    };
    const std::wstring program = Widen(SUITE_MARKER_PROGRAM);
    const Install cases[] = {
        {"no key", false, false, REG_SZ, L"", true},
        {"no ExeFile value", true, false, REG_SZ, L"", true},
        {"a REG_DWORD value", true, true, REG_DWORD, L"ab", false},
        {"a REG_BINARY value", true, true, REG_BINARY, program, true},
        {"a path of 256 characters", true, true, REG_SZ, std::wstring(256, L'a'), true},
        {"a path of 300 characters", true, true, REG_SZ, program + std::wstring(300, L'a'), true},
        {"a value without terminating zero", true, true, REG_SZ, program, false},
        {"an empty path", true, true, REG_SZ, L"", true},
    };
    for (const Install& c : cases) {
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Pelmo");
        if (c.key) {
            CRegKey key;
            ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, kProductKey, KEY_SET_VALUE));
        }
        if (c.value)
            SetString(HKEY_CURRENT_USER, L"ExeFile", c.type, c.data, c.terminated);
        LONG result = -1;
        EXPECT_EQ(S_FALSE, OpenFrom(kAllowedPage, result)) << c.what;
        EXPECT_EQ(1, result) << c.what << ": got " << result << ", expected 1";
    }
    EXPECT_EQ(0, WaitForMarkerRuns(0));
}

TEST_F(WebLaunchClientTest, ProgramThatCannotBeStartedGives100)
{
    struct Path
    {
        const char* what;
        std::wstring path;
    };
    const Path cases[] = {
        {"a missing program", Widen(SUITE_MARKER_PROGRAM) + L".missing.exe"},
        // 255 characters is still accepted as a path; the shell then finds nothing there.
        {"a missing program of 255 characters", L"C:\\" + std::wstring(252, L'b')},
    };
    for (const Path& c : cases) {
        SetString(HKEY_CURRENT_USER, L"ExeFile", REG_SZ, c.path);
        LONG result = -1;
        EXPECT_EQ(S_OK, OpenFrom(kAllowedPage, result)) << c.what;
        EXPECT_EQ(100, result) << c.what << ": got " << result << ", expected 100";
    }
}

TEST_F(WebLaunchClientTest, NewGameAndNullOutPointers)
{
    CComPtr<IPelmoQPPaser> object = NewObject(MakeStandInSite(SiteKind::HtmlDocument, kAllowedPage));
    LONG result = -1;
    EXPECT_EQ(S_OK, object->NewGame(&result));
    EXPECT_EQ(1000, result);
    EXPECT_EQ(E_POINTER, object->NewGame(nullptr));
    EXPECT_EQ(E_POINTER, object->OpenMIVOGame(nullptr));
    EXPECT_EQ(0, WaitForMarkerRuns(0)) << "a null out-pointer must not launch";

    CComPtr<IObjectSafety> safety;
    ASSERT_EQ(S_OK, object.QueryInterface(IID_IObjectSafety, safety));
    DWORD options = 0;
    EXPECT_EQ(E_POINTER, safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &options));
    EXPECT_EQ(E_POINTER, safety->GetInterfaceSafetyOptions(IID_IDispatch, &options, nullptr));
    CComPtr<IObjectWithSite> withSite;
    ASSERT_EQ(S_OK, object.QueryInterface(IID_IObjectWithSite, withSite));
    EXPECT_EQ(E_POINTER, withSite->GetSite(IID_IUnknown, nullptr));
}

TEST_F(WebLaunchClientTest, ObjectSafetyAnswers3AndStoresTheOptions)
{
    CComPtr<IObjectSafety> safety;
    ASSERT_EQ(S_OK, NewObject(nullptr).QueryInterface(IID_IObjectSafety, safety));

    DWORD supported = 0, enabled = 99;
    ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
    EXPECT_EQ(3u, supported);
    EXPECT_EQ(0u, enabled);

    // What a browser does before scripting the object.
    EXPECT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                      INTERFACESAFE_FOR_UNTRUSTED_CALLER));
    EXPECT_EQ(E_NOINTERFACE, safety->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, 1, 1))
        << "no property bag: the object answers only its own interfaces";
    EXPECT_EQ(E_FAIL, safety->SetInterfaceSafetyOptions(IID_IDispatch, 8, 8));
    ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IPelmoQPPaser, &supported, &enabled));
    EXPECT_EQ(1u, enabled);
    EXPECT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 2));
    ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
    EXPECT_EQ(2u, enabled) << "current := (current AND NOT mask) OR (mask AND enabled)";

    EXPECT_EQ(E_NOINTERFACE, safety->GetInterfaceSafetyOptions(IID_IPersistStreamInit, &supported, &enabled));
    EXPECT_EQ(0u, supported);
    EXPECT_EQ(0u, enabled);
}

TEST_F(WebLaunchClientTest, AnswersItsInterfacesAndScriptsThroughDispatch)
{
    CComPtr<IPelmoQPPaser> object = NewObject(nullptr);
    const IID* answered[] = {&IID_IPelmoQPPaser,     &IID_IDispatch,
                             &IID_ISupportErrorInfo, &IID_IConnectionPointContainer,
                             &IID_IObjectWithSite,   &IID_IObjectSafety};
    for (const IID* iid : answered) {
        CComPtr<IUnknown> found;
        EXPECT_EQ(S_OK, object->QueryInterface(*iid, found.ReceiveVoid()));
    }
    const IID* refused[] = {&IID_IProvideClassInfo2, &IID_IOleObject, &IID_IPersistPropertyBag, &IID_IViewObject};
    for (const IID* iid : refused) {
        CComPtr<IUnknown> found;
        EXPECT_EQ(E_NOINTERFACE, object->QueryInterface(*iid, found.ReceiveVoid()));
    }

    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(S_OK, object.QueryInterface(IID_IConnectionPointContainer, container));
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(DIID__IPelmoQPPaserEvents, point.Receive()));

    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, object.QueryInterface(IID_IDispatch, dispatch));
    struct Call
    {
        const wchar_t* name;
        DISPID id;
        LONG result;
    };
    const Call calls[] = {{L"NewGame", 2, 1000}, {L"OpenMIVOGame", 1, 100}};
    for (const Call& call : calls) {
        LPOLESTR name = const_cast<LPOLESTR>(call.name);
        DISPID id = 0;
        ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
        EXPECT_EQ(call.id, id);
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        ASSERT_EQ(S_OK, dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr));
        EXPECT_EQ(VT_I4, result.vt);
        EXPECT_EQ(call.result, result.lVal) << "got " << result.lVal << ", expected " << call.result;
    }
}

TEST_F(WebLaunchClientTest, CarriesItsTypeLibraryAndProjectName)
{
    wchar_t text[64] = {};
    ASSERT_LT(0, LoadStringW(library, 100, text, 64));
    EXPECT_TRUE(std::wstring(L"weblaunch") == text) << "string resource 100";

    CComPtr<ITypeLib> typeLib;
    ASSERT_EQ(S_OK, LoadTypeLibEx(Widen(SUITE_WEBLAUNCH_DLL).c_str(), REGKIND_NONE, typeLib.Receive()));
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, typeLib->GetLibAttr(&attributes));
    EXPECT_TRUE(IsEqualGUID(LIBID_weblaunchLib, attributes->guid));
    EXPECT_EQ(1, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    typeLib->ReleaseTLibAttr(attributes);

    // Help strings as the type library's readers see them (stored in code page 936).
    struct Entry
    {
        const GUID* guid;  // null: the library itself
        const wchar_t* name;
        const wchar_t* help;
    };
    const Entry entries[] = {
        {nullptr, L"weblaunchLib", L"weblaunch 1.0 类型库"},
        {&IID_IPelmoQPPaser, L"IPelmoQPPaser", L"IPelmoQPPaser 接口"},
        {&DIID__IPelmoQPPaserEvents, L"_IPelmoQPPaserEvents", L"_IPelmoQPPaser事件接口"},
        {&CLSID_PelmoQPPaser, L"PelmoQPPaser", L"PelmoQPPaser Class"},
    };
    for (const Entry& entry : entries) {
        CComBSTR name, help;
        if (!entry.guid) {
            ASSERT_EQ(S_OK, typeLib->GetDocumentation(-1, name.Receive(), help.Receive(), nullptr, nullptr));
        } else {
            CComPtr<ITypeInfo> info;
            ASSERT_EQ(S_OK, typeLib->GetTypeInfoOfGuid(*entry.guid, info.Receive()));
            ASSERT_EQ(S_OK, info->GetDocumentation(MEMBERID_NIL, name.Receive(), help.Receive(), nullptr, nullptr));
        }
        EXPECT_TRUE(std::wstring(entry.name) == name.Get());
        EXPECT_TRUE(std::wstring(entry.help) == help.Get()) << "help string of entry " << (&entry - entries);
    }

    CComPtr<ITypeInfo> info;
    ASSERT_EQ(S_OK, typeLib->GetTypeInfoOfGuid(IID_IPelmoQPPaser, info.Receive()));
    const struct
    {
        MEMBERID id;
        const wchar_t* name;
        const wchar_t* help;
    } methods[] = {{1, L"OpenMIVOGame", L"方法OpenMIVOGame"}, {2, L"NewGame", L"方法NewGame"}};
    for (const auto& method : methods) {
        CComBSTR name, help;
        ASSERT_EQ(S_OK, info->GetDocumentation(method.id, name.Receive(), help.Receive(), nullptr, nullptr));
        EXPECT_TRUE(std::wstring(method.name) == name.Get());
        EXPECT_TRUE(std::wstring(method.help) == help.Get()) << "help string of DISPID " << method.id;
    }
}

TEST_F(WebLaunchClientTest, FactoryAggregatesAndKeepsTheServerLoaded)
{
    CComPtr<IClassFactory> factory;
    ASSERT_EQ(S_OK, getClassObject(CLSID_PelmoQPPaser, IID_IClassFactory, factory.ReceiveVoid()));
    EXPECT_EQ(S_FALSE, canUnloadNow());
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(IID_IPelmoQPPaser, IID_IClassFactory, &out));
    EXPECT_EQ(nullptr, out);

    // An outer object that only forwards; the inner object must answer through it.
    struct COuter : IUnknown
    {
        STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
        STDMETHOD_(ULONG, Release)() override { return --refs; }
        STDMETHOD(QueryInterface)(REFIID iid, void** result) override
        {
            if (IsEqualIID(iid, IID_IUnknown)) {
                *result = this;
                AddRef();
                return S_OK;
            }
            return inner->QueryInterface(iid, result);
        }
        ULONG refs = 1;
        CComPtr<IUnknown> inner;
    } outer;
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(&outer, IID_IPelmoQPPaser, &out));
    ASSERT_EQ(S_OK, factory->CreateInstance(&outer, IID_IUnknown, outer.inner.ReceiveVoid()));
    factory.Release();
    CComPtr<IPelmoQPPaser> object;
    ASSERT_EQ(S_OK, outer.QueryInterface(IID_IPelmoQPPaser, object.ReceiveVoid()));
    LONG result = 0;
    EXPECT_EQ(S_OK, object->NewGame(&result));
    EXPECT_EQ(1000, result);
    CComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity.Get());
    identity.Release();
    object.Release();
    EXPECT_EQ(S_FALSE, canUnloadNow()) << "the inner object keeps the server";
    outer.inner.Release();
}

}  // namespace
