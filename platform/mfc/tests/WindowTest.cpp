// CWnd mechanisms: message-map dispatch with base chaining, the creation hook, the end of a
// window's life, painting through CPaintDC, and the exception boundary of the window procedure.
#include "mfc/afxwin.h"

#include "TestLog.h"
#include "TestPump.h"
#include "WinTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Only CBaseWnd maps kBaseOnly, while both classes map kBoth, so the pair separates falling
// through to the base map from overriding an entry.
const UINT kBaseOnly = WM_APP + 1;
const UINT kBoth = WM_APP + 2;

// Each handler leaves its name in log, which the derived class shares, so one list shows the order
// across both classes. The results 11 and 12 differ from the derived 22 and tell whose answer came
// back.
class CBaseWnd : public CWnd
{
public:
    Log log;

protected:
    afx_msg LRESULT OnBaseOnly(WPARAM, LPARAM)
    {
        log.push_back("base-only");
        return 11;
    }
    afx_msg LRESULT OnBoth(WPARAM, LPARAM)
    {
        log.push_back("base-both");
        return 12;
    }
    afx_msg void OnBaseCommand() { log.push_back("base-command"); }
    afx_msg void OnSize(UINT, int, int) { log.push_back("base-size"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(kBaseOnly, OnBaseOnly)
    ON_MESSAGE(kBoth, OnBoth)
    ON_COMMAND(100, OnBaseCommand)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A second base in front of the window class moves CWnd away from offset 0, so every handler
// call has to adjust 'this' (as in classes that also implement an interface).
class ISink
{
public:
    // The virtual destructor and the field give ISink a size of its own, which is what pushes the
    // CBaseWnd part of CDerivedWnd to a later address.
    virtual ~ISink() = default;
    int sinkValue = 42;
};

class CDerivedWnd : public ISink, public CBaseWnd
{
public:
    const void* seenThis = nullptr;
    int seenSinkValue = 0;
    LPVOID createParam = nullptr;
    HWND handleInCreate = nullptr;

protected:
    afx_msg LRESULT OnNcCreate(WPARAM, LPARAM lParam)
    {
        log.push_back("nccreate");
        (void)lParam;
        // The answer has to come from the default handling: a zero result for WM_NCCREATE would
        // make Windows abandon the window.
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        log.push_back("create");
        createParam = cs->lpCreateParams;
        handleInCreate = m_hWnd;
        // The base's result is passed on because it decides whether creation continues; -1 would
        // end it.
        return CBaseWnd::OnCreate(cs);
    }
    afx_msg LRESULT OnBoth(WPARAM wParam, LPARAM lParam)
    {
        log.push_back("derived-both");
        // wParam is the test's switch: 1 also runs the base handler, whose 12 is dropped, so the
        // answer is 22 either way.
        if (wParam == 1)
            CBaseWnd::OnBoth(wParam, lParam);  // an override that chains to the base by hand
        return 22;
    }
    afx_msg void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        // Kept for the test to compare with the object's real address. A call without the pointer
        // adjustment would see the CBaseWnd address here and read something other than 42 from
        // sinkValue.
        seenThis = this;
        seenSinkValue = sinkValue;
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
        if (type == SIZE_MAXIMIZED)
            CBaseWnd::OnSize(type, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

// Entries here are tried first; a message without a match goes on to the map of CBaseWnd, named in
// the first line, and from there to CWnd.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreate)
    ON_WM_CREATE()
    ON_MESSAGE(kBoth, OnBoth)
    ON_COMMAND_RANGE(200, 210, OnRange)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests may rely on a live
        // window. The address of param travels through CreateEx to lpCreateParams in OnCreate.
        ASSERT_TRUE(
            wnd.CreateEx(0, nullptr, "消息映射", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr, nullptr, &param));
    }
    CDerivedWnd wnd;
    int param = 0;
};

TEST_F(MessageMapTest, CreateMessagesReachTheObjectThroughTheHook)
{
    // The whole log is compared, so a message handled twice or in another order would fail as
    // well.
    EXPECT_EQ(Join(wnd.log), "nccreate,create");
    EXPECT_EQ(wnd.createParam, &param);
    EXPECT_EQ(wnd.handleInCreate, wnd.m_hWnd) << "the handle is attached before WM_NCCREATE";
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
}

struct DispatchCase
{
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* log;
    LRESULT result;
};

TEST_F(MessageMapTest, DerivedEntriesWinAndMissingOnesFallToTheBase)
{
    // WM_COMMAND answers 1 when an entry took it and 0 when none did. The range includes both
    // ends: 200 and 210 are handled, 211 is not. For WM_SIZE the low word is the width, so
    // MAKELPARAM(120, 80) logs "size 120x80", and only SIZE_MAXIMIZED goes on to the base handler.
    const DispatchCase cases[] = {
        {"base only", kBaseOnly, 0, 0, "base-only", 11},
        {"overridden", kBoth, 0, 0, "derived-both", 22},
        {"override calling base", kBoth, 1, 0, "derived-both,base-both", 22},
        {"base command", WM_COMMAND, 100, 0, "base-command", 1},
        {"range low end", WM_COMMAND, 200, 0, "range 200", 1},
        {"range high end", WM_COMMAND, 210, 0, "range 210", 1},
        {"outside range", WM_COMMAND, 211, 0, "", 0},
        {"size unpacked", WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80), "size 120x80", 0},
        {"size chained", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(7, 9), "size 7x9,base-size", 0},
        {"unmapped", WM_APP + 9, 0, 0, "", 0},
    };
    for (const DispatchCase& c : cases) {
        // Drops what creation or the previous case logged, so each case is compared with its own
        // entries only.
        wnd.log.clear();
        LRESULT result = wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(Join(wnd.log), c.log) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
    EXPECT_EQ(wnd.seenThis, static_cast<const void*>(&wnd)) << "the handler ran on an adjusted 'this'";
    EXPECT_EQ(wnd.seenSinkValue, 42);
}

// ---- the end of a window's life

class CSelfDeletingWnd : public CWnd
{
public:
    // The flag lives outside the object, since the object is gone by the time the test reads it.
    explicit CSelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeletingWnd() override { *m_deleted = true; }

protected:
    // Requires an object made with new, and nothing may touch a member after this call returns.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

// Refuses its own creation and counts the final callback instead of deleting itself, so it can
// live on the stack and be examined afterwards.
class CRefusingWnd : public CWnd
{
public:
    int postNcDestroyCalls = 0;

protected:
    // -1 makes Windows destroy the half-made window, and CreateEx then fails.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    void PostNcDestroy() override { ++postNcDestroyCalls; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowLifeTest, DestroyDetachesAndPostNcDestroyMayDeleteTheObject)
{
    bool deleted = false;
    auto* wnd = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "self", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Copied beforehand, because wnd points to a deleted object once DestroyWindow returns.
    HWND hwnd = wnd->m_hWnd;
    wnd->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    CRefusingWnd refusing;
    EXPECT_FALSE(refusing.CreateEx(0, nullptr, "no", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(refusing.m_hWnd, nullptr);
    // Exactly one call matters to classes that delete themselves there: none would leak the object
    // and a second would delete it twice.
    EXPECT_EQ(refusing.postNcDestroyCalls, 1) << "got " << refusing.postNcDestroyCalls << " calls, expected 1";
}

TEST(WindowLifeTest, TemporaryWrappersForWindowsNobodyOwns)
{
    // Created through the plain API, so no CWnd owns it. FromHandle must make a temporary wrapper
    // and return the same one on the next call, while FromHandlePermanent reports only owning
    // objects and gives null.
    HWND plain = CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandle(plain), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    CString text;
    temp->GetWindowText(text);
    EXPECT_EQ(text, CString("plain"));

    // Remembered to prove below that UnsubclassWindow puts back the procedure SubclassWindow
    // replaced.
    LONG_PTR originalProc = GetWindowLongPtrA(plain, GWLP_WNDPROC);
    CWnd owner;
    ASSERT_TRUE(owner.SubclassWindow(plain)) << "attaching replaces the temporary";
    EXPECT_EQ(CWnd::FromHandle(plain), &owner);
    EXPECT_FALSE(CWnd().SubclassWindow(plain)) << "a window has one owner";
    EXPECT_EQ(owner.UnsubclassWindow(), plain);
    EXPECT_EQ(GetWindowLongPtrA(plain, GWLP_WNDPROC), originalProc);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    // Wrappers go before their window does, so none is left for a handle value that Windows may
    // use again. The next test keeps the same order.
    AfxDeleteTempMaps();
    DestroyWindow(plain);
}

// A child's nearest ancestor without the child style, never that window's owner; a window that
// is no child is its own.
TEST(WindowLifeTest, ParentOwnerIsTheFirstWindowUpTheChainThatIsNoChild)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // For a pop-up the parent argument names its owner. The search must therefore stop at popup,
    // although one more step up would reach owner; the grandchild gets there in two steps, by way
    // of child.
    HWND popup = CreateWindowExA(0, "STATIC", "popup", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD, 0, 0, 5, 5, popup, nullptr, nullptr, nullptr);
    HWND grandchild =
        CreateWindowExA(0, "STATIC", "grandchild", WS_CHILD, 0, 0, 2, 2, child, nullptr, nullptr, nullptr);
    const struct
    {
        HWND from;
        HWND expected;
        const char* what;
    } cases[] = {{grandchild, popup, "grandchild"}, {child, popup, "child"}, {popup, popup, "owned pop-up"}};
    for (const auto& c : cases) {
        const HWND got = CWnd::FromHandle(c.from)->GetParentOwner()->GetSafeHwnd();
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got << ", expected " << c.expected;
    }
    AfxDeleteTempMaps();
    // Takes child and grandchild along. It has to precede owner, whose destruction would take the
    // owned pop-up with it and leave this handle dead.
    DestroyWindow(popup);
    DestroyWindow(owner);
}

// ---- painting

class CPaintedWnd : public CWnd
{
protected:
    // Claims the background is done without painting it, so the white the test finds can only come
    // from OnPaint.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnPaint()
    {
        // Begins the paint and ends it in the destructor, which also marks the area as valid;
        // otherwise WM_PAINT would keep coming.
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        CBrush brush(RGB(0, 128, 255));
        CBrush* old = dc.SelectObject(&brush);
        CPen pen(PS_SOLID, 1, RGB(0, 128, 255));
        CPen* oldPen = dc.SelectObject(&pen);
        // The right and bottom edges are excluded, so this covers x 10 to 39 and y 10 to 29. Pen
        // and brush have the same colour, so the border does not differ from the inside.
        dc.Rectangle(10, 10, 40, 30);
        // pen and brush are declared after dc and destroyed before it, so both must be out of the
        // DC by then.
        dc.SelectObject(oldPen);
        dc.SelectObject(old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(PaintTest, PaintHandlerDrawsThroughCPaintDC)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "paint", WS_POPUP | WS_VISIBLE, 50, 50, 100, 60, nullptr, nullptr));
    wintest::Capture capture = wintest::Capture::FromWindow(wnd.m_hWnd);
    // (20, 20) is inside the rectangle and (60, 45) outside. Pixel values read as RRGGBB, so
    // RGB(0, 128, 255) is 0x0080FF, not the reversed byte order of a COLORREF.
    EXPECT_EQ(capture.Pixel(20, 20), 0x0080FFu)
        << "got " << wintest::Hex(capture.Pixel(20, 20)) << ", expected 0x0080FF";
    EXPECT_EQ(capture.Pixel(60, 45), 0xFFFFFFu)
        << "got " << wintest::Hex(capture.Pixel(60, 45)) << ", expected 0xFFFFFF";
    wnd.DestroyWindow();
}

// ---- the exception boundary

struct HookRecord
{
    int calls = 0;
    UINT message = 0;
    std::string what;
};
// Global because the hook is a plain function and gets no pointer to the running test.
HookRecord g_hook;

void RecordingHook(CWnd*, const MSG& msg)
{
    ++g_hook.calls;
    g_hook.message = msg.message;
    try {
        // Rethrows the exception being handled to learn its type. This works only while the
        // library calls the hook from inside its catch block; with no active exception it would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        g_hook.what = e.what();
    } catch (int value) {
        g_hook.what = "int " + std::to_string(value);
    } catch (...) {
        g_hook.what = "other";
    }
}

const UINT kThrowStd = WM_APP + 10;
const UINT kThrowInt = WM_APP + 11;
const UINT kFine = WM_APP + 12;

class CThrowingWnd : public CWnd
{
public:
    bool throwInCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (throwInCreate)
            throw std::runtime_error("create failed");
        return CWnd::OnCreate(cs);
    }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    afx_msg LRESULT OnThrowInt(WPARAM, LPARAM) { throw 1; }
    afx_msg LRESULT OnFine(WPARAM, LPARAM) { return 7; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(kThrowStd, OnThrowStd)
    ON_MESSAGE(kThrowInt, OnThrowInt)
    ON_MESSAGE(kFine, OnFine)
END_MESSAGE_MAP()

class ExceptionBoundaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The record outlives each test, so counts must start again from zero. The former hook is
        // saved here and put back in TearDown.
        g_hook = HookRecord();
        previous = AfxSetWndProcExceptionHook(&RecordingHook);
    }
    void TearDown() override { AfxSetWndProcExceptionHook(previous); }
    AfxWndProcExceptionHook previous = nullptr;
};

TEST_F(ExceptionBoundaryTest, ThrowingHandlerIsAnsweredAsFailedAndTheWindowLivesOn)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "boundary", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // An unhandled message answers 0 too, so the hook's record below is what proves the handler
    // ran and threw.
    EXPECT_EQ(wnd.SendMessage(kThrowStd), 0);
    EXPECT_EQ(g_hook.calls, 1);
    EXPECT_EQ(g_hook.message, kThrowStd);
    EXPECT_EQ(g_hook.what, "handler failed");

    // Through the pump as well: the messenger's handlers throw the integer 1 after logging.
    wnd.PostMessage(kThrowInt);
    // The pump empties the queue before it first looks at the clock, so the posted message is
    // dispatched in its first round.
    PumpThroughLibrary(50);
    EXPECT_EQ(g_hook.calls, 2);
    EXPECT_EQ(g_hook.what, "int 1");

    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
    EXPECT_EQ(wnd.SendMessage(kFine), 7) << "the window still answers";
    wnd.DestroyWindow();
}

TEST_F(ExceptionBoundaryTest, ThrowingOnCreateFailsTheCreation)
{
    CThrowingWnd wnd;
    wnd.throwInCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "boundary", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // For WM_CREATE a 0 would mean success, so the failure answer has to be another one here than
    // the 0 expected for kThrowStd.
    EXPECT_EQ(g_hook.message, (UINT)WM_CREATE);
    EXPECT_EQ(g_hook.what, "create failed");
}

}  // namespace

namespace {

// ---- WM_NOTIFY: the control's reflected entry first, then the parent's

class CNotifyChild : public CWnd
{
public:
    // Points to the parent's log, so one list shows who handled a notification and in which order.
    // It must be set before a click arrives, as the handler does not test for null.
    Log* log = nullptr;

protected:
    afx_msg void OnClickReflect(NMHDR* header, LRESULT* result)
    {
        log->push_back("child-click " + std::to_string(header->idFrom));
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyChild, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflect)
END_MESSAGE_MAP()

class CNotifyParent : public CWnd
{
public:
    Log log;

protected:
    // Its "parent-click" and 6 are in no expected row: they would appear only if the click went
    // past the child's reflected entry.
    afx_msg void OnClick(NMHDR*, LRESULT* result)
    {
        log.push_back("parent-click");
        *result = 6;
    }
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result)
    {
        log.push_back("parent-dblclk " + std::to_string(header->idFrom));
        *result = 7;
    }
    afx_msg void OnEditChange() { log.push_back("parent-change"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyParent, CWnd)
    ON_NOTIFY(NM_CLICK, 5, OnClick)
    ON_NOTIFY(NM_DBLCLK, 5, OnDoubleClick)
    ON_EN_CHANGE(5, OnEditChange)
END_MESSAGE_MAP()

TEST(NotifyTest, ReflectedEntriesComeFirstThenTheParentsById)
{
    CNotifyParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "notify", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CNotifyChild child;
    // parent is declared first and so outlives child, which keeps this pointer valid.
    child.log = &parent.log;
    // For a child window the menu argument carries the control id, here 5.
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, (HMENU)5));

    struct Case
    {
        UINT code;
        UINT_PTR id;
        const char* log;
        LRESULT result;
    };
    // A click stops at the child with 5. The child has no double-click entry, so that goes to the
    // parent, which matches code and id together: id 5 gives 7, id 6 finds nothing, and a right
    // click has no entry in either map.
    const Case cases[] = {
        {(UINT)NM_CLICK, 5, "child-click 5", 5},
        {(UINT)NM_DBLCLK, 5, "parent-dblclk 5", 7},
        {(UINT)NM_DBLCLK, 6, "", 0},
        {(UINT)NM_RCLICK, 5, "", 0},
    };
    for (const Case& c : cases) {
        parent.log.clear();
        // The sender is the real child even in the case with id 6, so that row tests the parent's
        // match by id and not an unknown control.
        NMHDR header = {child.m_hWnd, c.id, c.code};
        LRESULT result = parent.SendMessage(WM_NOTIFY, c.id, (LPARAM)&header);
        EXPECT_EQ(Join(parent.log), c.log) << "code " << (int)c.code << " id " << c.id;
        EXPECT_EQ(result, c.result) << "code " << (int)c.code << " id " << c.id;
    }

    parent.log.clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, EN_CHANGE), (LPARAM)child.m_hWnd);
    EXPECT_EQ(Join(parent.log), "parent-change") << "a notification the control does not reflect reaches the parent";
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr) << "the child's object let go when the parent took its window down";
}

}  // namespace
