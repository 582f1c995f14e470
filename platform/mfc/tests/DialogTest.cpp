// Dialogs from templates: subclassed template controls and data exchange, reflection to
// owner-drawn and coloured controls, PreTranslateMessage order and Tab navigation in modeless
// dialogs, and nested modal loops ended from timers.
#include "mfc/afxwin.h"

#include "MfcTestIds.h"
#include "TestLog.h"
#include "TestPump.h"
#include "WinTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// ---- data exchange through template controls

class CWatchEdit : public CEdit
{
public:
    // The bytes in the order WM_CHAR brought them. A GBK character comes as two messages, one for
    // each byte, so the cast to char below loses nothing.
    std::string typed;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        typed += (char)ch;
        // Passes the character on to the control; without this call it would be recorded but never
        // appear in the edit.
        CEdit::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

// Runs `steps` one per timer tick while the dialog is modal.
class CDataDlg : public CDialog
{
public:
    using Step = std::function<void(CDataDlg&)>;
    // The steps run in order on later timer ticks, so each one finds the messages posted by the
    // one before it already handled.
    CDataDlg(std::vector<Step> steps) : CDialog(IDD_DATA), m_steps(std::move(steps)) {}

    CString m_name;
    int m_count = 0;
    int m_check = 0;
    int m_pick = 0;
    CWatchEdit m_nameEdit;
    int initialisations = 0;

protected:
    // The same list runs in both directions: members to controls when the dialog opens, controls
    // to members on OK. DDX_Control comes first so that the edit is attached to its member before
    // its text is exchanged.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_DATA_NAME, m_nameEdit);
        DDX_Text(dx, IDC_DATA_NAME, m_name);
        DDX_Text(dx, IDC_DATA_COUNT, m_count);
        DDX_Check(dx, IDC_DATA_CHECK, m_check);
        DDX_CBIndex(dx, IDC_DATA_COMBO, m_pick);
    }
    BOOL OnInitDialog() override
    {
        ++initialisations;
        // The entries have to be in the combo before the base OnInitDialog runs, because that does
        // the first exchange, and DDX_CBIndex can only select an entry that exists.
        CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DATA_COMBO));
        combo->AddString("普通话");
        combo->AddString("方言");
        combo->AddString("静音");
        CDialog::OnInitDialog();
        // Started last, so the first step sees controls that are already filled.
        SetTimer(1, 20);
        return TRUE;
    }
    afx_msg void OnTimer(UINT)
    {
        // The timer keeps running, and ticks after the last step do nothing. The index moves on
        // before the step is called, so a step that pumped messages itself would not be started
        // twice.
        if (m_next < m_steps.size())
            m_steps[m_next++](*this);
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

BEGIN_MESSAGE_MAP(CDataDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(DataExchangeTest, MembersReachControlsAndComeBackOnOk)
{
    // Filled in by the steps while the dialog is up and checked after DoModal, when the controls
    // no longer exist. The -1 values cannot be mistaken for a real state.
    std::string shownName, shownCount;
    int shownCheck = -1, shownPick = -1;
    bool subclassed = false, stillOpenAfterBadNumber = false, focusOnBadNumber = false;

    CDataDlg dialog({
        [&](CDataDlg& d) {
            shownName = wintest::WindowText(GetDlgItem(d.m_hWnd, IDC_DATA_NAME));
            shownCount = wintest::WindowText(GetDlgItem(d.m_hWnd, IDC_DATA_COUNT));
            shownCheck = wintest::CheckState(GetDlgItem(d.m_hWnd, IDC_DATA_CHECK));
            shownPick = wintest::ComboSelection(GetDlgItem(d.m_hWnd, IDC_DATA_COMBO));
            subclassed = CWnd::FromHandlePermanent(GetDlgItem(d.m_hWnd, IDC_DATA_NAME)) == &d.m_nameEdit;
            // The typed characters pass through the subclassed edit's handler into the control.
            // Wine gap, worked around in CWnd::DefWindowProc: its edit control reads an ANSI
            // WM_CHAR one byte at a time, so a GBK character would arrive as "??".
            HWND name = GetDlgItem(d.m_hWnd, IDC_DATA_NAME);
            // A position past the end is cut back to the end, so the typed character is appended
            // to the two already there.
            SendMessageA(name, EM_SETSEL, 100, 100);
            wintest::TypeText(name, "丙");
            SetDlgItemTextA(d.m_hWnd, IDC_DATA_COUNT, "十二");
            CheckDlgButton(d.m_hWnd, IDC_DATA_CHECK, BST_UNCHECKED);
            SendMessageA(GetDlgItem(d.m_hWnd, IDC_DATA_COMBO), CB_SETCURSEL, 2, 0);
            // Posted, not sent: the step returns first, and the dialog's own loop then handles OK
            // as it would a click.
            d.PostMessage(WM_COMMAND, IDOK);
        },
        [&](CDataDlg& d) {
            // WM_TIMER is delivered only when no posted message waits, so OK has been handled by
            // the time this second step runs.
            stillOpenAfterBadNumber = IsWindowVisible(d.m_hWnd) != FALSE;
            focusOnBadNumber = GetFocus() == GetDlgItem(d.m_hWnd, IDC_DATA_COUNT);
            // Blanks around the number are accepted; the member gets 42.
            SetDlgItemTextA(d.m_hWnd, IDC_DATA_COUNT, " 42 ");
            d.PostMessage(WM_COMMAND, IDOK);
        },
    });
    // Set before DoModal, since the first exchange copies them into the controls. -5 shows that
    // the count is signed.
    dialog.m_name = "甲乙";
    dialog.m_count = -5;
    dialog.m_check = 1;
    dialog.m_pick = 1;

    // The first OK fails on the count, so the dialog returns IDOK only after the second step has
    // put the number right.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, "甲乙");
    EXPECT_EQ(shownCount, "-5");
    EXPECT_EQ(shownCheck, BST_CHECKED);
    EXPECT_EQ(shownPick, 1);
    EXPECT_TRUE(subclassed) << "DDX_Control attaches the template's edit to the member";
    EXPECT_EQ(dialog.m_nameEdit.typed, "丙") << "got '" << dialog.m_nameEdit.typed << "'";
    EXPECT_TRUE(stillOpenAfterBadNumber) << "a count that is no number keeps the dialog open";
    EXPECT_TRUE(focusOnBadNumber) << "the bad field gets the focus";
    EXPECT_EQ(dialog.m_name, CString("甲乙丙"));
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_pick, 2);
    EXPECT_EQ(dialog.initialisations, 1);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "DoModal destroys its window";
    EXPECT_EQ(dialog.m_nameEdit.m_hWnd, nullptr) << "the control's object lets go with the window";
}

// ---- reflection

class CColourButton : public CButton
{
public:
    int draws = 0;
    int clicks = 0;
    UINT drawType = 0;

    // The system sends WM_DRAWITEM to the parent, which passes it back to the button. The device
    // context belongs to the sender and is only wrapped here for the call.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override
    {
        ++draws;
        drawType = drawItem->CtlType;
        CDC::FromHandle(drawItem->hDC)->FillSolidRect(&drawItem->rcItem, RGB(200, 0, 0));
    }

protected:
    // A handler from ON_CONTROL_REFLECT returns nothing and counts as having handled the
    // notification, so the parent's own entry for this button is not reached.
    afx_msg void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CGreenLabel : public CStatic
{
public:
    // A member, because the system paints with the brush after CtlColor has returned and does not
    // take ownership of it.
    CBrush brush{RGB(0, 160, 0)};

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT)
    {
        // The background colour fills the cells behind the letters, the returned brush the rest of
        // the label; both must match or the text stands in a box of another colour.
        dc->SetBkColor(RGB(0, 160, 0));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGreenLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class COwnerDrawDlg : public CDialog
{
public:
    COwnerDrawDlg() : CDialog(IDD_OWNERDRAW) {}
    CColourButton button;
    CGreenLabel label;
    // Has to stay 0: it would count clicks that got past the button's own handler.
    int parentClicks = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_OWNERDRAW_BUTTON, button);
        DDX_Control(dx, IDC_OWNERDRAW_LABEL, label);
    }
    afx_msg void OnButton() { ++parentClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDrawDlg, CDialog)
    ON_BN_CLICKED(IDC_OWNERDRAW_BUTTON, OnButton)
END_MESSAGE_MAP()

TEST(ReflectionTest, OwnerDrawColourAndClickGoBackToTheControls)
{
    COwnerDrawDlg dialog;
    // The dialog is modeless: Create returns with the window up, and the test goes on without a
    // modal loop.
    ASSERT_TRUE(dialog.Create(IDD_OWNERDRAW, nullptr));
    // With SWP_NOSIZE the two zeros for the size are ignored; only place and stacking order
    // change.
    dialog.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    // Paints at once, since no message loop runs here to do it later.
    dialog.UpdateWindow();
    wintest::Capture capture = wintest::Capture::FromWindow(dialog.m_hWnd);

    EXPECT_GE(dialog.button.draws, 1) << "WM_DRAWITEM reached the button's DrawItem";
    EXPECT_EQ(dialog.button.drawType, (UINT)ODT_BUTTON);
    CRect button;
    dialog.button.GetWindowRect(&button);
    // GetWindowRect gives screen coordinates, but the capture is indexed from the dialog's client
    // corner.
    dialog.ScreenToClient(&button);
    CPoint inside = button.CenterPoint();
    // The capture gives 0xRRGGBB, so red 200 is 0xC80000; as a COLORREF the same colour would be
    // 0x0000C8.
    EXPECT_EQ(capture.Pixel(inside.x, inside.y), 0xC80000u)
        << "got " << wintest::Hex(capture.Pixel(inside.x, inside.y)) << ", expected 0xC80000";
    CRect label;
    dialog.label.GetWindowRect(&label);
    dialog.ScreenToClient(&label);
    // Only a third of the area is asked for, because text pixels and their smoothed edges have
    // other colours.
    EXPECT_GT(capture.Count(label, 0x00A000u), label.Width() * label.Height() / 3)
        << "the label's reflected WM_CTLCOLORSTATIC painted its background";

    wintest::PressButton(dialog.button.m_hWnd);
    EXPECT_EQ(dialog.button.clicks, 1);
    EXPECT_EQ(dialog.parentClicks, 0) << "a reflected notification that the control handled stops there";
    dialog.DestroyWindow();
}

// ---- PreTranslateMessage order and Tab navigation in modeless dialogs

const UINT kProbe = WM_APP + 50;

// Adds a record of PreTranslateMessage calls to any window class, so the dialogs and the edit can
// share one log and the order between them shows.
template <class Base>
class CRecording : public Base
{
public:
    Log* log = nullptr;
    const char* name = "";
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Other messages, such as painting or activation, are left out because their number
        // varies. The name is logged before the base is called, since the base may take the
        // message and end the walk.
        if (log && (msg->message == kProbe || msg->message == WM_KEYDOWN))
            log->push_back(name);
        return Base::PreTranslateMessage(msg);
    }
};

class ModelessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the windows are created. Until then log is null and nothing is recorded.
        parent.log = child.log = edit.log = &log;
        parent.name = "parent";
        child.name = "child";
        edit.name = "edit";
        // The order is fixed: the child needs the parent's window, and the edit can be subclassed
        // only once the child's template has created the control.
        ASSERT_TRUE(parent.Create(IDD_PARENT, nullptr));
        ASSERT_TRUE(child.Create(IDD_CHILD, &parent));
        ASSERT_TRUE(edit.SubclassDlgItem(IDC_CHILD_FIRST, &child));
        parent.SetWindowPos(&CWnd::wndTop, 30, 30, 0, 0, SWP_NOSIZE);
        // Focus and keyboard tests need an active window; the pump after it clears away the
        // messages that activation causes.
        parent.SetForegroundWindow();
        PumpThroughLibrary(50);
    }
    // Destroying the parent also destroys its child windows, and with them the child dialog and
    // its edit.
    void TearDown() override { parent.DestroyWindow(); }

    // Declared before the windows that point to it, so it is destroyed after them.
    Log log;
    CRecording<CDialog> parent;
    CRecording<CDialog> child;
    CRecording<CEdit> edit;
};

TEST_F(ModelessTest, PreTranslateRunsFromTheTargetUpToTheTopLevelDialog)
{
    EXPECT_EQ(edit.GetParent(), &child);
    EXPECT_EQ(child.GetParent(), &parent);
    // The message means nothing to the dialogs, so no one takes it and the walk reaches the top:
    // the target first, then each parent.
    edit.PostMessage(kProbe);
    PumpThroughLibrary(50);
    EXPECT_EQ(Join(log), "edit,child,parent");

    // Keyboard input stops at the first dialog: its IsDialogMessage takes it.
    log.clear();
    edit.SetFocus();
    edit.PostMessage(WM_KEYDOWN, VK_TAB, 0);
    PumpThroughLibrary(50);
    EXPECT_EQ(Join(log), "edit,child");
}

TEST_F(ModelessTest, TabMovesTheFocusThroughTheDialogs)
{
    struct TabCase
    {
        int from;  // control id; the parent's edit or one of the child's
        bool inChild;
        // Id of the control that should hold the focus after Tab. The second case goes from the
        // parent's edit into the child dialog, which the dialog manager enters only if it has
        // WS_EX_CONTROLPARENT.
        int expected;
    };
    const TabCase cases[] = {
        {IDC_CHILD_FIRST, true, IDC_CHILD_SECOND},
        {IDC_PARENT_EDIT, false, IDC_CHILD_FIRST},
    };
    for (const TabCase& c : cases) {
        HWND from = GetDlgItem(c.inChild ? child.m_hWnd : parent.m_hWnd, c.from);
        SetFocus(from);
        // Stops here if the focus did not arrive, since the result of Tab would then say nothing.
        ASSERT_EQ(GetFocus(), from) << "focus could not be set on " << c.from;
        PostMessageA(from, WM_KEYDOWN, VK_TAB, 0);
        // The two top bits mark the key as previously down and now released, as in a real key-up
        // message.
        PostMessageA(from, WM_KEYUP, VK_TAB, 0xC0000000);
        PumpThroughLibrary(50);
        HWND focus = GetFocus();
        EXPECT_EQ(GetDlgCtrlID(focus), c.expected)
            << "Tab from " << c.from << ": got focus on " << GetDlgCtrlID(focus) << ", expected " << c.expected;
    }
}

// ---- modal loops

class CTimedDlg : public CDialog
{
public:
    using Tick = std::function<void(CTimedDlg&, UINT)>;
    CTimedDlg(CWnd* parent, Tick tick, std::vector<UINT> delays = {30})
        : CDialog(IDD_PLAIN, parent), m_tick(std::move(tick)), m_delays(std::move(delays))
    {}
    // Ends the dialog from OnInitDialog, before any timer is started and before the modal loop has
    // anything to wait for.
    bool endInInit = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (endInInit) {
            EndDialog(5);
            return TRUE;
        }
        // Timer ids start at 1, because 0 is no valid id for a window's timer. A test tells its
        // timers apart by this number.
        for (size_t i = 0; i < m_delays.size(); ++i)
            SetTimer(i + 1, m_delays[i]);
        return TRUE;
    }
    afx_msg void OnTimer(UINT id)
    {
        // Makes the timer fire once. The tick may open another modal dialog whose loop also
        // delivers this window's timers, and without this line the same tick would open dialog
        // after dialog.
        KillTimer(id);
        m_tick(*this, id);
    }
    DECLARE_MESSAGE_MAP()

private:
    Tick m_tick;
    std::vector<UINT> m_delays;
};

BEGIN_MESSAGE_MAP(CTimedDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(ModalLoopTest, NestedDialogsEndFromTheirTimersInOrder)
{
    wintest::TestWindow owner("owner", 200, 100);
    Log log;
    bool ownerDisabledDuringOuter = false;
    bool outerDisabledDuringInner = false;
    // The outer tick runs the whole inner dialog inside itself: DoModal starts a second loop, the
    // inner timer ends it with 55, and only then does the outer dialog end with 77.
    CTimedDlg outer(CWnd::FromHandle(owner.Handle()), [&](CTimedDlg& self, UINT) {
        log.push_back("outer-tick");
        ownerDisabledDuringOuter = !IsWindowEnabled(owner.Handle());
        CTimedDlg inner(&self, [&](CTimedDlg& innerSelf, UINT) {
            log.push_back("inner-tick");
            // Measured while the inner dialog is up; by the time its DoModal returns, the outer
            // one is enabled again.
            outerDisabledDuringInner = !self.IsWindowEnabled();
            innerSelf.EndDialog(55);
        });
        log.push_back("inner=" + std::to_string(inner.DoModal()));
        self.EndDialog(77);
    });
    EXPECT_EQ(outer.DoModal(), 77);
    EXPECT_EQ(Join(log), "outer-tick,inner-tick,inner=55");
    EXPECT_TRUE(ownerDisabledDuringOuter);
    EXPECT_TRUE(outerDisabledDuringInner);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << "the owner is enabled again";
}

TEST(ModalLoopTest, OuterEndedWhileInnerRunsReturnsAfterTheInner)
{
    Log log;
    // The outer's second timer ends it while the inner dialog is still up.
    CTimedDlg outer(nullptr,
                    [&](CTimedDlg& self, UINT id) {
                        // The second timer fires at about 60 ms, when the inner dialog has been
                        // open since about 20 ms, so it is the inner loop that delivers it.
                        // EndDialog only marks the outer dialog as finished and stores 88; it
                        // cannot unwind the inner loop standing above it on the stack.
                        if (id == 2) {
                            log.push_back("outer-ends");
                            self.EndDialog(88);
                            return;
                        }
                        CTimedDlg inner(&self,
                                        [&](CTimedDlg& innerSelf, UINT) {
                                            log.push_back("inner-ends");
                                            innerSelf.EndDialog(66);
                                        },
                                        {300});
                        // Reached once the inner dialog's 300 ms timer has ended it. Only after
                        // this line returns can the outer loop notice that it was ended.
                        log.push_back("inner=" + std::to_string(inner.DoModal()));
                    },
                    {20, 60});
    EXPECT_EQ(outer.DoModal(), 88);
    EXPECT_EQ(Join(log), "outer-ends,inner-ends,inner=66");
}

TEST(ModalLoopTest, QuitEndsEveryNestedLoopAndStaysQueued)
{
    Log log;
    CTimedDlg outer(nullptr, [&](CTimedDlg& self, UINT) {
        // Nobody calls EndDialog here. The inner loop meets WM_QUIT and returns -1, and has to
        // leave the message for the outer loop, which does the same.
        CTimedDlg inner(&self, [&](CTimedDlg&, UINT) { PostQuitMessage(9); });
        log.push_back("inner=" + std::to_string(inner.DoModal()));
    });
    log.push_back("outer=" + std::to_string(outer.DoModal()));
    EXPECT_EQ(Join(log), "inner=-1,outer=-1");
    MSG quit;
    // PM_REMOVE also clears the message away; left in the queue it would end the loops of later
    // tests on this thread.
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "WM_QUIT is left for the application's pump";
    EXPECT_EQ(quit.wParam, 9u);
}

TEST(ModalLoopTest, NullParentAndEndingInOnInitDialog)
{
    // A precondition: in MFC a null parent is replaced by the main window, so the dialog has no
    // parent only when there is none.
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    CTimedDlg alone(nullptr, [](CTimedDlg& self, UINT) { self.EndDialog(IDCANCEL); });
    EXPECT_EQ(alone.DoModal(), IDCANCEL);

    // Its tick does nothing, so the dialog would stay open for good if ending it from OnInitDialog
    // did not work.
    CTimedDlg quick(nullptr, [](CTimedDlg&, UINT) {});
    quick.endInInit = true;
    EXPECT_EQ(quick.DoModal(), 5);

    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1) << "no template, no dialog";
}

}  // namespace

namespace {

// ---- the application's pump

class CCountingApp : public CWinApp
{
public:
    CCountingApp() : CWinApp("pumptest") {}
    // Counts key presses only, as the number of other messages during the run is not fixed.
    int filtered = 0;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            ++filtered;
        // The base call carries the message on to the dialog; without it the key would be counted
        // but Tab would not move the focus.
        return CWinApp::PreTranslateMessage(msg);
    }
};

TEST(ApplicationPumpTest, RunFiltersEachMessageAndEndsWithTheQuitCode)
{
    CCountingApp app;
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DATA, nullptr));
    dialog.ShowWindow(SW_SHOW);
    dialog.SetForegroundWindow();
    HWND name = GetDlgItem(dialog.m_hWnd, IDC_DATA_NAME);
    SetFocus(name);
    ASSERT_EQ(GetFocus(), name);
    PostMessageA(name, WM_KEYDOWN, VK_TAB, 0);
    PostQuitMessage(3);  // WM_QUIT comes once the queue is empty
    // The posted Tab is handled before WM_QUIT ends the loop, so the count and the new focus can
    // both be checked afterwards. The code 3 comes back as Run's result.
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.filtered, 1);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_DATA_COUNT) << "the modeless dialog's IsDialogMessage moved the focus";
    // Quitting the loop does not close windows, so the modeless dialog is still up and is
    // destroyed here.
    dialog.DestroyWindow();
}

}  // namespace
