// The control through COM calls only, made by the DLL's own class factory: its interfaces, its
// persistence, its user data through IDispatch, and the shared timer as a container sees it.
#include <gtest/gtest.h>

#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>
#include <vector>

#include "ComBstr.h"
#include "ComPtr.h"
#include "MarkerColour.h"
#include "TestPictures.h"
#include "TestServer.h"
#include "TimerPump.h"

using namespace motionpictest;

namespace {

// gtest builds a new fixture for each test, so the server, a member of it, outlives the controls,
// which are locals of the test bodies.
class MotionPicControlTest : public ::testing::Test
{
protected:
    // Starts COM and OLE with this thread as a single-threaded apartment. The controls live on it,
    // and their timer messages arrive in its queue, which the tests pump themselves.
    static void SetUpTestSuite() { OleInitialize(nullptr); }

    void SetUp() override { ASSERT_TRUE(server.Loaded()) << "cannot load " << ServerPath(); }

    CComPtr<ICmotionpic> Create()
    {
        CComPtr<ICmotionpic> control = server.CreateControl();
        // A failure is recorded but null is still returned, since a function with a result cannot
        // use ASSERT. A caller that must not go on with null has to assert for itself.
        EXPECT_TRUE(control != nullptr) << "the class factory made no control";
        return control;
    }

    static HRESULT Load(ICmotionpic* control, const char* picture)
    {
        CComBSTR name(PicturePath(picture).c_str());
        // S_OK says only that the name was taken: a missing or damaged file gives it too. The
        // tests therefore look at drawn pixels to learn whether a picture is held.
        return control->SetGifFileName(name.Get());
    }

    // Draws through IViewObject onto white; returns the pixel at (x, y).
    static unsigned DrawnPixel(ICmotionpic* control, int x, int y)
    {
        CComPtr<IViewObject> view;
        control->QueryInterface(IID_IViewObject, view.ReceiveVoid());
        // The canvas starts white, so 0xFFFFFF at a point the picture covers means that nothing
        // was drawn there.
        CCanvas canvas(40, 30, RGB(255, 255, 255));
        RECTL bounds{0, 0, 40, 30};
        view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.DC(), &bounds, nullptr, nullptr, 0);
        return canvas.Pixel(x, y);
    }

    static SIZEL Extent(ICmotionpic* control)
    {
        CComPtr<IOleObject> object;
        control->QueryInterface(IID_IOleObject, object.ReceiveVoid());
        // Preset to -1, so a GetExtent that writes nothing cannot pass for a real size.
        SIZEL extent{-1, -1};
        object->GetExtent(DVASPECT_CONTENT, &extent);
        return extent;
    }

    CTestServer server;
};

TEST_F(MotionPicControlTest, AnswersTheControlInterfacesAndNoOthers)
{
    CComPtr<ICmotionpic> control = Create();
    ASSERT_TRUE(control != nullptr);
    struct Row
    {
        const IID* iid;
        const char* name;
        bool answered;
    };
    // QueryInterface answers exact IIDs only, so base interfaces such as IViewObject and
    // IOleWindow need rows beside those derived from them. The false rows pin what the control
    // does not offer; adding one of those interfaces changes what containers see.
    const Row rows[] = {
        {&IID_ICmotionpic, "ICmotionpic", true},
        {&IID_IDispatch, "IDispatch", true},
        {&IID_IViewObjectEx, "IViewObjectEx", true},
        {&IID_IViewObject2, "IViewObject2", true},
        {&IID_IViewObject, "IViewObject", true},
        {&IID_IOleInPlaceObjectWindowless, "IOleInPlaceObjectWindowless", true},
        {&IID_IOleInPlaceObject, "IOleInPlaceObject", true},
        {&IID_IOleWindow, "IOleWindow", true},
        {&IID_IOleInPlaceActiveObject, "IOleInPlaceActiveObject", true},
        {&IID_IOleControl, "IOleControl", true},
        {&IID_IOleObject, "IOleObject", true},
        {&IID_IPersistStreamInit, "IPersistStreamInit", true},
        {&IID_IPersist, "IPersist", true},
        {&IID_ISupportErrorInfo, "ISupportErrorInfo", true},
        {&IID_ISpecifyPropertyPages, "ISpecifyPropertyPages", true},
        {&IID_IQuickActivate, "IQuickActivate", true},
        {&IID_IPersistStorage, "IPersistStorage", true},
        {&IID_IDataObject, "IDataObject", true},
        {&IID_IProvideClassInfo, "IProvideClassInfo", true},
        {&IID_IProvideClassInfo2, "IProvideClassInfo2", true},
        {&IID_IConnectionPointContainer, "IConnectionPointContainer", false},
        {&IID_IObjectSafety, "IObjectSafety", false},
        {&IID_IPersistPropertyBag, "IPersistPropertyBag", false},
        {&IID_IObjectWithSite, "IObjectWithSite", false},
    };
    for (const Row& row : rows) {
        CComPtr<IUnknown> answer;
        HRESULT hr = control->QueryInterface(*row.iid, answer.ReceiveVoid());
        EXPECT_EQ(SUCCEEDED(hr), row.answered) << row.name << ": got 0x" << std::hex << hr;
    }
    CComPtr<IOleObject> object;
    control->QueryInterface(IID_IOleObject, object.ReceiveVoid());
    DWORD status = 0;
    EXPECT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_EQ(status, 0x20191u) << "got 0x" << std::hex << status << ", expected 0x20191";
    CComPtr<ISpecifyPropertyPages> pages;
    control->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid());
    // The count is preset to 5, so a GetPages that leaves the structure alone cannot pass for one
    // that reports no pages.
    CAUUID list{5, nullptr};
    EXPECT_EQ(pages->GetPages(&list), S_OK);
    EXPECT_EQ(list.cElems, 0u);
}

// An outer object that counts the references its inner control hands to it.
class COuterUnknown : public IUnknown
{
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        // The outer object keeps the identity to itself: IUnknown is answered with its own
        // pointer, and every other request goes to the inner object once there is one.
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(iid, out) : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references; }
    // Never deletes: the object lives on the stack and starts at 1 for the test's own reference.
    STDMETHOD_(ULONG, Release)() override { return --references; }

    ULONG references = 1;
    IUnknown* inner = nullptr;
};

TEST_F(MotionPicControlTest, CanBeAggregated)
{
    COuterUnknown outer;
    // The factory hands back the inner object's own IUnknown, whose references stay with the inner
    // object and do not count on the outer one.
    CComPtr<IUnknown> inner = server.CreateAggregated(&outer);
    ASSERT_TRUE(inner != nullptr) << "the factory refused an aggregate";
    outer.inner = inner;
    CComPtr<ICmotionpic> control;
    ASSERT_EQ(inner->QueryInterface(IID_ICmotionpic, control.ReceiveVoid()), S_OK);
    EXPECT_EQ(outer.references, 2u) << "got " << outer.references
                                    << ": the inner interface must count on the outer object";
    CComPtr<IUnknown> identity;
    control->QueryInterface(IID_IUnknown, identity.ReceiveVoid());
    // COM identity demands that a query for IUnknown gives the same pointer from each interface of
    // an object, aggregated or not.
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(&outer))
        << "the inner control must answer with the outer identity";
    identity.Release();
    ASSERT_EQ(Load(control, "three.gif"), S_OK);
    EXPECT_EQ(DrawnPixel(control, 20, 15), MarkerColour(0, 0));
    control.Release();
    // Both borrowed references, identity's and control's, have come back, so only the first is
    // left.
    EXPECT_EQ(outer.references, 1u);
    // The inner object is destroyed after this line and before outer. Clearing the pointer makes
    // any query that comes up meanwhile end in E_NOINTERFACE instead of reaching an object being
    // torn down.
    outer.inner = nullptr;
}

TEST_F(MotionPicControlTest, TheTypeLibraryNamesTheInterfaceItsMethodsAndTheirHelpStrings)
{
    std::string narrow = ServerPath();
    std::wstring path(narrow.begin(), narrow.end());
    CComPtr<ITypeLib> library;
    // REGKIND_NONE reads the library without registering it, so the test leaves the registry as it
    // was.
    ASSERT_EQ(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Receive()), S_OK);
    CComBSTR name, help;
    ASSERT_EQ(library->GetDocumentation(-1, name.Receive(), help.Receive(), nullptr, nullptr), S_OK);
    EXPECT_EQ(std::wstring(name.Get()), L"motionpicLib");
    EXPECT_EQ(std::wstring(help.Get()), L"motionpic 1.0 \u7c7b\u578b\u5e93");  // 类型库

    CComPtr<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(IID_ICmotionpic, info.Receive()), S_OK);
    struct Method
    {
        DISPID id;
        const wchar_t* name;
        const wchar_t* help;
    };
    // The DISPIDs are part of the contract: late-bound callers may store the numbers, so a method
    // added or moved must not renumber these.
    const Method methods[] = {
        {1, L"SetGifFileName", L"\u65b9\u6cd5SetGifFileName"},  // 方法
        {2, L"DrawGif", L"\u65b9\u6cd5DrawGif"},
        {3, L"SetUserData", L"\u65b9\u6cd5SetUserData"},
        {4, L"GetUserData", L"\u65b9\u6cd5GetUserData"},
        {5, L"StopPlay", L"\u65b9\u6cd5StopPlay"},
    };
    for (const Method& method : methods) {
        CComBSTR methodName, methodHelp;
        ASSERT_EQ(info->GetDocumentation(method.id, methodName.Receive(), methodHelp.Receive(), nullptr, nullptr), S_OK)
            << "no method with DISPID " << method.id;
        EXPECT_EQ(std::wstring(methodName.Get()), method.name);
        EXPECT_EQ(std::wstring(methodHelp.Get()), method.help) << "help string of " << method.id;
    }

    // IProvideClassInfo answers the coclass, which has no event interface.
    CComPtr<ICmotionpic> control = Create();
    CComPtr<IProvideClassInfo2> classInfo;
    control->QueryInterface(IID_IProvideClassInfo2, classInfo.ReceiveVoid());
    CComPtr<ITypeInfo> coclass;
    ASSERT_EQ(classInfo->GetClassInfo(coclass.Receive()), S_OK);
    TYPEATTR* attributes = nullptr;
    // The attributes stay the type information's property: they go back through ReleaseTypeAttr
    // while coclass is still held.
    coclass->GetTypeAttr(&attributes);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, CLSID_Cmotionpic));
    coclass->ReleaseTypeAttr(attributes);
    GUID source{};
    EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_TRUE(IsEqualGUID(source, GUID_NULL));

    // The toolbox bitmap and the project name.
    HMODULE resources = GetModuleHandleA(ServerPath());
    ASSERT_TRUE(resources != nullptr);
    // 102 is IDB_CMOTIONPIC and 100 below is IDS_PROJNAME; they are written as numbers, so a
    // change in the header makes the test fail.
    HBITMAP toolbox = LoadBitmapA(resources, MAKEINTRESOURCEA(102));
    EXPECT_TRUE(toolbox != nullptr) << "no bitmap 102 for the toolbox";
    DeleteObject(toolbox);
    char project[32] = {};
    LoadStringA(resources, 100, project, sizeof(project));
    EXPECT_STREQ(project, "motionpic");
}

TEST_F(MotionPicControlTest, APictureSetsTheExtentInHiMetric)
{
    CComPtr<ICmotionpic> control = Create();
    ASSERT_EQ(Load(control, "three.gif"), S_OK);
    // The extent depends on the screen's resolution, so the expected value is worked out from it
    // rather than fixed.
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    SIZEL extent = Extent(control);
    // HIMETRIC has 2540 units to the inch and MulDiv rounds to nearest: at 96 dpi 40 pixels give
    // 1058 and 30 give 794.
    EXPECT_EQ(extent.cx, MulDiv(40, 2540, dpiX)) << "got " << extent.cx;
    EXPECT_EQ(extent.cy, MulDiv(30, 2540, dpiY)) << "got " << extent.cy;
}

// The stream: version 0x710, "_cx", "_cy", little-endian.
TEST_F(MotionPicControlTest, TheExtentMakesAStreamRoundTripAndALaterVersionIsRefused)
{
    CComPtr<ICmotionpic> saved = Create();
    CComPtr<IOleObject> object;
    saved->QueryInterface(IID_IOleObject, object.ReceiveVoid());
    // 2646 is 0x0A56, which gives the bytes 0x56, 0x0A, 0, 0 expected below.
    SIZEL extent{2646, 2646};
    ASSERT_EQ(object->SetExtent(DVASPECT_CONTENT, &extent), S_OK);

    CComPtr<IPersistStreamInit> persist;
    saved->QueryInterface(IID_IPersistStreamInit, persist.ReceiveVoid());
    EXPECT_EQ(persist->IsDirty(), S_OK) << "a changed extent must make the control dirty";
    CComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()), S_OK);
    ASSERT_EQ(persist->Save(stream, TRUE), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    HGLOBAL global = nullptr;
    // The memory stays the stream's, created to be freed with it, so the test only locks and
    // unlocks the handle.
    GetHGlobalFromStream(stream, &global);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    ASSERT_EQ(stat.cbSize.QuadPart, 12u) << "got " << stat.cbSize.QuadPart << " bytes, expected 12";
    const BYTE expected[12] = {0x10, 0x07, 0, 0, 0x56, 0x0A, 0, 0, 0x56, 0x0A, 0, 0};
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(global));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i << ": got " << int(bytes[i]) << ", expected "
                                         << int(expected[i]);
    GlobalUnlock(global);

    CComPtr<ICmotionpic> loaded = Create();
    CComPtr<IPersistStreamInit> loader;
    loaded->QueryInterface(IID_IPersistStreamInit, loader.ReceiveVoid());
    LARGE_INTEGER start{};
    // Saving left the position at the end of the data, and Load reads from the current position.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(loader->Load(stream), S_OK);
    SIZEL read = Extent(loaded);
    EXPECT_EQ(read.cx, 2646) << "got " << read.cx << ", expected 2646";
    EXPECT_EQ(read.cy, 2646) << "got " << read.cy << ", expected 2646";

    // Version 0x711, and a stream cut short: refused, the extent untouched.
    struct Bad
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The bad rows carry an extent of 1, so a value taken over before the refusal would show. The
    // cut row holds a whole width and only 2 bytes of the height: Load has to read everything
    // before it changes anything.
    const Bad bad[] = {
        {"version 0x711", {0x11, 0x07, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"cut short", {0x10, 0x07, 0, 0, 1, 0, 0, 0, 1, 0}},
        {"empty", {}},
    };
    for (const Bad& row : bad) {
        CComPtr<IStream> badStream;
        CreateStreamOnHGlobal(nullptr, TRUE, badStream.Receive());
        if (!row.bytes.empty())
            badStream->Write(row.bytes.data(), static_cast<ULONG>(row.bytes.size()), nullptr);
        badStream->Seek(start, STREAM_SEEK_SET, nullptr);
        HRESULT hr = loader->Load(badStream);
        EXPECT_TRUE(FAILED(hr)) << row.name << ": got 0x" << std::hex << hr;
        // Only the full-length row pins E_FAIL; for a stream that ends early any failure code will
        // do.
        if (row.bytes.size() == 12) {
            EXPECT_EQ(hr, E_FAIL) << row.name << ": got 0x" << std::hex << hr << ", expected E_FAIL";
        }
        // The same control takes every row, so 2646 must survive each refusal in turn.
        EXPECT_EQ(Extent(loaded).cx, 2646) << row.name << " changed the extent";
    }
}

TEST_F(MotionPicControlTest, TheExtentMakesAStorageRoundTrip)
{
    CComPtr<ILockBytes> bytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive()), S_OK);
    CComPtr<IStorage> storage;
    ASSERT_EQ(
        StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Receive()),
        S_OK);
    CComPtr<ICmotionpic> saved = Create();
    CComPtr<IQuickActivate> quick;
    saved->QueryInterface(IID_IQuickActivate, quick.ReceiveVoid());
    SIZEL extent{1234, 567};
    // Sets the extent by a second route, IQuickActivate, where the stream test uses IOleObject.
    // Width and height differ, so a swap of the two would show.
    quick->SetContentExtent(&extent);
    CComPtr<IPersistStorage> persist;
    saved->QueryInterface(IID_IPersistStorage, persist.ReceiveVoid());
    ASSERT_EQ(persist->Save(storage, FALSE), S_OK);
    // A control may not write to its storage between Save and SaveCompleted; null means there is
    // no new storage to hold.
    ASSERT_EQ(persist->SaveCompleted(nullptr), S_OK);

    CComPtr<ICmotionpic> loaded = Create();
    CComPtr<IPersistStorage> loader;
    loaded->QueryInterface(IID_IPersistStorage, loader.ReceiveVoid());
    ASSERT_EQ(loader->Load(storage), S_OK);
    SIZEL read = Extent(loaded);
    EXPECT_EQ(read.cx, 1234) << "got " << read.cx;
    EXPECT_EQ(read.cy, 567) << "got " << read.cy;
}

TEST_F(MotionPicControlTest, UserDataRoundTripsThroughIDispatch)
{
    CComPtr<ICmotionpic> control = Create();
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(control->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid()), S_OK);
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"SetUserData"), const_cast<LPOLESTR>(L"GetUserData")};
    DISPID ids[2] = {};
    // One name per call: in a longer list GetIDsOfNames takes the first as the method and the rest
    // as its parameter names.
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &names[0], 1, 0, &ids[0]), S_OK);
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &names[1], 1, 0, &ids[1]), S_OK);
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(ids[1], 4);

    // The first text has characters outside ASCII, so a loss in some narrow conversion would show;
    // the second covers the empty string.
    const wchar_t* texts[] = {L"\u73a9\u5bb6 room 8", L""};  // 玩家
    for (const wchar_t* text : texts) {
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_BSTR;
        argument.bstrVal = SysAllocString(text);
        DISPPARAMS set{&argument, nullptr, 1, 0};
        ASSERT_EQ(dispatch->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &set, nullptr, nullptr, nullptr), S_OK);
        // The caller still owns its arguments after Invoke, so the string is freed here;
        // SetUserData has to keep a copy of its own.
        VariantClear(&argument);

        BSTR result = nullptr;
        VARIANT out;
        VariantInit(&out);
        // A by-reference BSTR is how IDispatch passes an out parameter: the method stores a new
        // string in result, which the caller then frees.
        out.vt = VT_BSTR | VT_BYREF;
        out.pbstrVal = &result;
        DISPPARAMS get{&out, nullptr, 1, 0};
        ASSERT_EQ(dispatch->Invoke(ids[1], IID_NULL, 0, DISPATCH_METHOD, &get, nullptr, nullptr, nullptr), S_OK);
        // A null BSTR counts as an empty string by convention; this test holds the control to a
        // real one.
        ASSERT_TRUE(result != nullptr) << "an empty text must still give a BSTR";
        EXPECT_EQ(std::wstring(result), std::wstring(text));
        SysFreeString(result);

        // A script passes its variable as a by-reference variant; Wine's type library Invoke
        // refuses that for a BSTR*, the control's dispatch converts it (marked Wine gap).
        VARIANT variable;
        VariantInit(&variable);
        variable.vt = VT_BSTR;
        variable.bstrVal = SysAllocString(L"old");
        VARIANT byReference;
        VariantInit(&byReference);
        byReference.vt = VT_VARIANT | VT_BYREF;
        byReference.pvarVal = &variable;
        DISPPARAMS script{&byReference, nullptr, 1, 0};
        ASSERT_EQ(dispatch->Invoke(ids[1], IID_NULL, 0, DISPATCH_METHOD, &script, nullptr, nullptr, nullptr), S_OK);
        ASSERT_EQ(variable.vt, VT_BSTR) << "got vt " << variable.vt;
        // std::wstring cannot be built from a null pointer, so a null result is turned into a text
        // that fails the comparison.
        EXPECT_EQ(std::wstring(variable.bstrVal ? variable.bstrVal : L"(null)"), std::wstring(text));
        VariantClear(&variable);
    }
}

TEST_F(MotionPicControlTest, QuickActivateHandsOverTheSiteAndTheViewSink)
{
    CComPtr<ICmotionpic> control = Create();
    CComPtr<IQuickActivate> quick;
    ASSERT_EQ(control->QueryInterface(IID_IQuickActivate, quick.ReceiveVoid()), S_OK);
    CTestAdviseSink sink;
    QACONTAINER container{};
    // COM tells versions of these structures apart by cbSize, so both must be set before the call.
    container.cbSize = sizeof(container);
    // The sink given here stands in for a later IViewObject::SetAdvise, so the view changes below
    // show that QuickActivate connected it.
    container.pAdviseSink = &sink;
    QACONTROL answer{};
    answer.cbSize = sizeof(answer);
    ASSERT_EQ(quick->QuickActivate(&container, &answer), S_OK);
    EXPECT_EQ(answer.dwMiscStatus, 0x20191u) << "got 0x" << std::hex << answer.dwMiscStatus;
    EXPECT_EQ(answer.dwEventCookie, 0u);

    ASSERT_EQ(Load(control, "fast.gif"), S_OK);
    control->DrawGif(0);
    PumpTimerMessages(10000, [&](const tagTimerTally&) { return sink.viewChanges >= 2; });
    EXPECT_GE(sink.viewChanges, 2) << "got " << sink.viewChanges << " view changes through the quick-activated sink";
    control->StopPlay();
    // sink is declared after control and so is destroyed first; the control must let go of it
    // while it still exists. The tests below that use a sink do the same.
    SetViewSink(control, nullptr);
}

TEST_F(MotionPicControlTest, TheDataObjectRendersTheFrameAsAMetafilePicture)
{
    CComPtr<ICmotionpic> control = Create();
    ASSERT_EQ(Load(control, "three.gif"), S_OK);
    CComPtr<IDataObject> data;
    ASSERT_EQ(control->QueryInterface(IID_IDataObject, data.ReceiveVoid()), S_OK);
    FORMATETC bitmapFormat{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    EXPECT_EQ(data->QueryGetData(&bitmapFormat), DV_E_FORMATETC);
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    ASSERT_EQ(medium.tymed, DWORD(TYMED_MFPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    ASSERT_TRUE(picture != nullptr);
    // The metafile's size is in HIMETRIC, so it equals the control's extent.
    EXPECT_EQ(picture->xExt, Extent(control).cx);
    CCanvas canvas(40, 30, RGB(255, 255, 255));
    SetMapMode(canvas.DC(), MM_ANISOTROPIC);
    // In MM_ANISOTROPIC this viewport maps whatever logical window the metafile sets onto exactly
    // 40 by 30 pixels.
    SetViewportExtEx(canvas.DC(), 40, 30, nullptr);
    PlayMetaFile(canvas.DC(), picture->hMF);
    // Back to one unit per pixel, or the coordinates given to Pixel could go through the mapping.
    SetMapMode(canvas.DC(), MM_TEXT);
    // Unlocked before ReleaseStgMedium, which frees both the metafile and the memory that
    // describes it.
    GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(canvas.Pixel(20, 15), MarkerColour(0, 0)) << "got " << Hex(canvas.Pixel(20, 15));
}

TEST_F(MotionPicControlTest, AOneFramePictureDrawsButDoesNotAnimate)
{
    CComPtr<ICmotionpic> control = Create();
    CTestAdviseSink sink;
    SetViewSink(control, &sink);
    ASSERT_EQ(Load(control, "one.gif"), S_OK);
    EXPECT_EQ(control->DrawGif(0), S_OK);
    const int messages = PumpTimerMessages(300).messages;
    EXPECT_EQ(messages, 0) << "got " << messages << " timer messages, expected no timer";
    EXPECT_EQ(sink.viewChanges, 0);
    EXPECT_EQ(DrawnPixel(control, 12, 12), MarkerColour(2, 0)) << "got " << Hex(DrawnPixel(control, 12, 12));
    SetViewSink(control, nullptr);
}

TEST_F(MotionPicControlTest, TwoPlayingControlsShareOneTimerUntilTheLastStops)
{
    CComPtr<ICmotionpic> first = Create(), second = Create();
    CTestAdviseSink firstSink, secondSink;
    SetViewSink(first, &firstSink);
    SetViewSink(second, &secondSink);
    ASSERT_EQ(Load(first, "fast.gif"), S_OK);
    ASSERT_EQ(Load(second, "fast.gif"), S_OK);
    first->DrawGif(0);
    second->DrawGif(0);
    // Both play on one timer: every pass comes from the same one.
    const tagTimerTally playing = PumpTimerMessages(
        10000, [&](const tagTimerTally&) { return firstSink.viewChanges >= 3 && secondSink.viewChanges >= 3; });
    EXPECT_EQ(playing.timers.size(), 1u) << "got " << playing.timers.size() << " timers, expected one for both";
    EXPECT_GE(firstSink.viewChanges, 3) << "got " << firstSink.viewChanges << " view changes";
    EXPECT_GE(secondSink.viewChanges, 3) << "got " << secondSink.viewChanges << " view changes";
    EXPECT_EQ(firstSink.lastAspect, DWORD(DVASPECT_CONTENT));
    EXPECT_EQ(firstSink.lastIndex, -1);
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);

    first->StopPlay();
    // Counted after the first control stopped, so only passes the second still gets can raise it.
    const int before = secondSink.viewChanges;
    PumpTimerMessages(10000, [&](const tagTimerTally&) { return secondSink.viewChanges > before; });
    EXPECT_GT(secondSink.viewChanges, before) << "stopping the first control must leave the timer to the second";
    EXPECT_EQ(DrawnPixel(first, 20, 15), 0xFFFFFFu) << "a stopped control draws nothing";

    second->StopPlay();
    PumpTimerMessages(30);  // one already queued may still arrive
    const int messages = PumpTimerMessages(350).messages;
    EXPECT_EQ(messages, 0) << "got " << messages << " timer messages after the last StopPlay, expected 0";

    // After StopPlay, DrawGif does nothing until a file is set again, which loads it anew.
    first->DrawGif(0);
    // StopPlay released the picture, not just the timer, so there is nothing left for DrawGif to
    // play.
    EXPECT_EQ(PumpTimerMessages(250).messages, 0);
    ASSERT_EQ(Load(first, "three.gif"), S_OK);
    // fast.gif was given up by StopPlay, so this name loads a new file where a second name
    // normally would not.
    EXPECT_EQ(DrawnPixel(first, 20, 15), MarkerColour(0, 0)) << "got " << Hex(DrawnPixel(first, 20, 15));
    SetViewSink(first, nullptr);
    SetViewSink(second, nullptr);
}

TEST_F(MotionPicControlTest, ASecondFileNameKeepsShowingTheFirstPicture)
{
    CComPtr<ICmotionpic> control = Create();
    ASSERT_EQ(Load(control, "three.gif"), S_OK);
    ASSERT_EQ(Load(control, "one.gif"), S_OK);
    EXPECT_EQ(DrawnPixel(control, 20, 15), MarkerColour(0, 0)) << "got " << Hex(DrawnPixel(control, 20, 15));
    // A name that failed to load, though, does not block the next one.
    CComPtr<ICmotionpic> other = Create();
    ASSERT_EQ(Load(other, "no-such-file.gif"), S_OK);
    ASSERT_EQ(Load(other, "one.gif"), S_OK);
    EXPECT_EQ(DrawnPixel(other, 12, 12), MarkerColour(2, 0)) << "got " << Hex(DrawnPixel(other, 12, 12));
}

TEST_F(MotionPicControlTest, AControlWhoseContainerStoppedListeningIsReleasedByTheTimer)
{
    CComPtr<ICmotionpic> control = Create();
    ASSERT_EQ(Load(control, "fast.gif"), S_OK);
    control->DrawGif(0);  // no view sink, not in place: not shown
    // The timer's first pass releases the picture.
    PumpTimerMessages(10000, [&](const tagTimerTally&) { return DrawnPixel(control, 20, 15) == 0xFFFFFFu; });
    PumpTimerMessages(30);
    EXPECT_EQ(PumpTimerMessages(250).messages, 0) << "the timer must die with its last control";
    EXPECT_EQ(DrawnPixel(control, 20, 15), 0xFFFFFFu) << "the picture must have been released";
}

TEST_F(MotionPicControlTest, TheTimerSurvivesAContainerReleasingControlsDuringAViewChange)
{
    // Each container releases the other control the first time it hears of a change; whichever
    // the timer reaches first, the other one is gone before its turn.
    CComPtr<ICmotionpic> controls[2] = {Create(), Create()};
    CTestAdviseSink sinks[2];
    for (int i = 0; i < 2; ++i) {
        SetViewSink(controls[i], &sinks[i]);
        ASSERT_EQ(Load(controls[i], "fast.gif"), S_OK);
        controls[i]->DrawGif(0);
    }
    for (int i = 0; i < 2; ++i) {
        // i is captured by value, as the loop counter changes; the rest is captured by reference
        // and must outlive the callbacks.
        sinks[i].onViewChange = [&, i] {
            CComPtr<ICmotionpic>& other = controls[1 - i];
            // Empty after the first call, so the other control is released once only.
            if (other) {
                SetViewSink(other, nullptr);
                // The control may be destroyed right here, in the middle of the timer's pass; that
                // is the case under test.
                other.Release();
            }
        };
    }
    PumpTimerMessages(10000, [&](const tagTimerTally&) {
        // While both are alive left is 0 and the second control still exists, so the wait goes on;
        // afterwards it is the index of the survivor.
        const int left = controls[0] ? 0 : 1;
        return !controls[1 - left] && sinks[left].viewChanges >= 2;
    });
    int survivor = controls[0] ? 0 : 1;
    ASSERT_TRUE(controls[survivor] != nullptr);
    EXPECT_TRUE(controls[1 - survivor] == nullptr);
    EXPECT_GE(sinks[survivor].viewChanges, 2)
        << "the surviving control must keep playing: got " << sinks[survivor].viewChanges;
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE) << "the server must refuse to unload while a control plays";
    sinks[survivor].onViewChange = nullptr;
    controls[survivor]->StopPlay();
    SetViewSink(controls[survivor], nullptr);
    controls[survivor].Release();
    PumpTimerMessages(30);
    EXPECT_EQ(PumpTimerMessages(250).messages, 0);
}

TEST_F(MotionPicControlTest, ReleasingTheLastPlayingControlKillsTheTimerAndLetsTheServerUnload)
{
    {
        CComPtr<ICmotionpic> control = Create();
        CTestAdviseSink sink;
        SetViewSink(control, &sink);
        ASSERT_EQ(Load(control, "fast.gif"), S_OK);
        control->DrawGif(0);
        // Waits for a real timer message, so the release that follows happens with the timer known
        // to be running.
        EXPECT_GT(PumpTimerMessages(10000, [](const tagTimerTally& t) { return t.messages > 0; }).messages, 0);
        EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
        // No StopPlay here: the end of the block drops the last reference, and that alone must
        // take the control off the timer.
        SetViewSink(control, nullptr);
    }
    PumpTimerMessages(30);
    EXPECT_EQ(PumpTimerMessages(250).messages, 0) << "a released control must not leave the timer running";
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    // GDI+ was shut down with that answer; the next control starts it again.
    CComPtr<ICmotionpic> again = Create();
    ASSERT_EQ(Load(again, "three.gif"), S_OK);
    EXPECT_EQ(DrawnPixel(again, 20, 15), MarkerColour(0, 0)) << "got " << Hex(DrawnPixel(again, 20, 15));
}

// GDI+ still runs when a process frees the DLL without asking DllCanUnloadNow first: the
// detach must not wait on GDI+ under the loader lock, and a new load must work again. (Wine's
// GDI+ has no background thread, so a shut-down inside DllMain would not hang here as it does
// on Windows; what shows here is that the unload and the next load work.)
TEST_F(MotionPicControlTest, FreeingTheDllWhileGdiplusRunsNeitherHangsNorBreaksTheNextLoad)
{
    // A copy gets a module of its own. The fixture already holds the server, so freeing a second
    // handle to the same file would only lower its load count and unload nothing.
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string copy = std::string(folder) + "motionpic_unload_copy.dll";
    ASSERT_TRUE(CopyFileA(ServerPath(), copy.c_str(), FALSE)) << "cannot copy the server";
    // The second round loads the same copy again, so anything the first unload left behind would
    // show up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CTestServer separate(copy.c_str());
        ASSERT_TRUE(separate.Loaded());
        {
            // The control has to be released before Unload takes its code away, hence the inner
            // block. DllCanUnloadNow is not called in between, so GDI+ is still running at that
            // point.
            CComPtr<ICmotionpic> control = separate.CreateControl();
            ASSERT_TRUE(control != nullptr);
            ASSERT_EQ(Load(control, "three.gif"), S_OK);
            EXPECT_EQ(DrawnPixel(control, 20, 15), MarkerColour(0, 0)) << "got " << Hex(DrawnPixel(control, 20, 15));
        }
        EXPECT_TRUE(separate.Unload());
    }
    // Windows does not delete a DLL that is still loaded, so this comes after both rounds.
    DeleteFileA(copy.c_str());
}

TEST_F(MotionPicControlTest, DamagedAndHostileFilesNeitherCrashNorLeaveATimer)
{
    for (const std::string& name : HostilePictures()) {
        SCOPED_TRACE(name);
        CComPtr<ICmotionpic> control = Create();
        CTestAdviseSink sink;
        SetViewSink(control, &sink);
        EXPECT_EQ(Load(control, name.c_str()), S_OK);
        EXPECT_EQ(control->DrawGif(0), S_OK);
        // Long enough for a real pass, so the animation step also runs on a damaged file that has
        // frames to play.
        PumpTimerMessages(120);
        DrawnPixel(control, 20, 15);
        EXPECT_EQ(control->StopPlay(), S_OK);
        SetViewSink(control, nullptr);
        PumpTimerMessages(20);
        EXPECT_EQ(PumpTimerMessages(150).messages, 0) << "a timer outlived the control";
    }
    // The last round's control went out of scope with the loop, so no object keeps the server
    // loaded.
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
}

}  // namespace
