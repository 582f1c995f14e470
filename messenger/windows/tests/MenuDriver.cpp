/*
 * Finds the open bitmap menus of the current thread, reads their toolbars with messages, and plays
 * a test's steps against them. CMenuOwner::Run starts a timer and then calls the tracking
 * function, which blocks while the menu is open; the menu's own message loop delivers the timer,
 * and OnTimer runs the current step. Steps left over when the menu closes are finished in Run.
 * Both places share the step index and the failure text. The notification handlers append to one
 * list, so a step can check what the menu has reported so far.
 */
#include "MenuDriver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include "BmpMenu.h"
#include "WinTest.h"

namespace {

const UINT_PTR kStepTimer = 77;
const UINT kStepIntervalMs = 20;

// Receives the result vector through the LPARAM. It returns TRUE for every window, because FALSE
// would end the enumeration early.
BOOL CALLBACK CollectMenu(HWND window, LPARAM found)
{
    if (CBmpMenu::IsMenuWindow(window) && ::IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> MenuWindows()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectMenu, reinterpret_cast<LPARAM>(&found));
    // A submenu is owned by its parent menu: the outermost has a non-menu owner.
    std::vector<HWND> ordered;
    for (HWND window : found) {
        if (!CBmpMenu::IsMenuWindow(::GetWindow(window, GW_OWNER)))
            ordered.push_back(window);
    }
    // Each pass appends the window owned by the last one placed. With a menu, its submenu and a
    // third level, the first is placed above and two passes add the others. The loop also stops
    // when no found window belongs to the last one, so a window outside the chain can't keep it
    // running.
    while (!ordered.empty() && ordered.size() < found.size()) {
        const HWND last = ordered.back();
        bool more = false;
        for (HWND window : found) {
            if (::GetWindow(window, GW_OWNER) == last) {
                ordered.push_back(window);
                more = true;
                break;
            }
        }
        if (!more)
            break;
    }
    return ordered;
}

HWND MenuToolBarOf(HWND menuWindow) { return ::FindWindowExA(menuWindow, nullptr, TOOLBARCLASSNAMEA, nullptr); }

std::vector<std::string> MenuTexts(HWND menuWindow)
{
    std::vector<std::string> texts;
    const HWND toolbar = MenuToolBarOf(menuWindow);
    const int count = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TBBUTTON button{};
        ::SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
        if (button.fsStyle & BTNS_SEP) {
            texts.push_back("-");
            continue;
        }
        // TB_GETBUTTONTEXTA is given no buffer size, so a label has to fit in 299 characters and
        // the closing zero. The text starts out empty, which is what remains if the toolbar writes
        // nothing.
        char text[300] = "";
        ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, button.idCommand, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

RECT MenuItemRect(HWND menuWindow, int index)
{
    RECT rect{};
    ::SendMessageA(MenuToolBarOf(menuWindow), TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

POINT MenuItemScreenPoint(HWND menuWindow, int index)
{
    const RECT rect = MenuItemRect(menuWindow, index);
    // The item's rectangle is in the toolbar's client coordinates, so the point is converted
    // through the toolbar and not through the menu window around it.
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(MenuToolBarOf(menuWindow), &point);
    return point;
}

// The index of the highlighted button, or -1 when none is.
int MenuHotItem(HWND menuWindow)
{
    return static_cast<int>(::SendMessageA(MenuToolBarOf(menuWindow), TB_GETHOTITEM, 0, 0));
}

void QueuePointerMove(int x, int y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute moves span the screen in 65536 units whatever its size. The added 1 keeps the way
    // back from landing a pixel short: x 100 on a 1024 wide screen becomes 6401, which maps back
    // to 100.
    input.mi.dx = ::MulDiv(x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = ::MulDiv(y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    ::SendInput(1, &input, sizeof input);
}

BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
    ON_WM_TIMER()
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_MENUCHAR()
    ON_MESSAGE(WM_ENTERMENULOOP, OnEnterMenuLoop)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
END_MESSAGE_MAP()

CMenuOwner::CMenuOwner()
{
    CreateEx(0, nullptr, "menu owner", WS_POPUP | WS_VISIBLE, 20, 20, 160, 120, nullptr, nullptr);
}

CMenuOwner::~CMenuOwner() { DestroyWindow(); }

void CMenuOwner::Run(CBmpMenu& menu, std::vector<Step> steps, const std::function<void()>& track, DWORD stepTimeoutMs)
{
    m_menu = &menu;
    m_steps = std::move(steps);
    m_step = 0;
    m_stepStarted = ::GetTickCount();
    m_stepTimeoutMs = stepTimeoutMs;
    // The timer has to run before track is called, because track returns only when the menu has
    // closed. The first step's time therefore includes opening the menu.
    SetTimer(kStepTimer, kStepIntervalMs);
    track();
    KillTimer(kStepTimer);
    m_menu = nullptr;
    // The steps after the menu closed (that its windows are gone, that a command came).
    while (failure.empty() && m_step < m_steps.size()) {
        // No menu loop delivers the timer any more, so the remaining steps are polled here, each
        // with the full time limit. After a timeout inside the menu the failure text is already
        // set and this loop is skipped.
        if (!wintest::WaitUntil(m_steps[m_step], m_stepTimeoutMs))
            failure = "step " + std::to_string(m_step) + " (after the menu closed)";
        else
            ++m_step;
    }
    EXPECT_EQ(failure, "") << "a step was not done in time";
    EXPECT_EQ(m_step, m_steps.size()) << "the menu closed after " << m_step << " of " << m_steps.size() << " steps";
    // What the owner was posted while the menu closed.
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

bool CMenuOwner::Saw(const std::string& what) const
{
    for (const std::string& s : seen) {
        if (s == what)
            return true;
    }
    return false;
}

void CMenuOwner::OnTimer(UINT id)
{
    // A step that pumps messages (a capture waits for the paint) meets the timer again.
    if (id != kStepTimer || m_step >= m_steps.size() || m_inStep)
        return;
    // Set around the call so that a timer message arriving inside a step returns at once instead
    // of running the same step again within itself.
    m_inStep = true;
    const bool done = m_steps[m_step]();
    m_inStep = false;
    if (done) {
        ++m_step;
        m_stepStarted = ::GetTickCount();
        return;
    }
    // The unsigned difference stays right when the tick count wraps past zero. The time is checked
    // only after a step has said no, so a slow step that succeeds is not failed.
    if (::GetTickCount() - m_stepStarted > m_stepTimeoutMs) {
        failure = "step " + std::to_string(m_step);
        // One past the end stops further steps, and also differs from the number of steps, so the
        // count check in Run fails too. Closing the chain then lets track return.
        m_step = m_steps.size() + 1;
        if (m_menu)
            m_menu->CloseChain();
    }
}

void CMenuOwner::OnInitMenu(CMenu*) { seen.push_back("initmenu"); }

void CMenuOwner::OnInitMenuPopup(CMenu*, UINT index, BOOL) { seen.push_back("initpopup " + std::to_string(index)); }

void CMenuOwner::OnMenuSelect(UINT item, UINT flags, HMENU)
{
    // With MF_POPUP the item is the submenu's position, otherwise a command id. The word in the
    // text keeps position 6 and command 6 apart.
    seen.push_back(std::string("select ") + ((flags & MF_POPUP) ? "popup " : "") + std::to_string(item));
}

LRESULT CMenuOwner::OnMenuChar(UINT ch, UINT, CMenu*)
{
    seen.push_back(std::string("menuchar ") + static_cast<char>(ch));
    return menuCharAnswer;
}

LRESULT CMenuOwner::OnEnterMenuLoop(WPARAM, LPARAM)
{
    seen.push_back("enterloop");
    return 0;
}

LRESULT CMenuOwner::OnExitMenuLoop(WPARAM, LPARAM)
{
    seen.push_back("exitloop");
    return 0;
}

BOOL CMenuOwner::OnCommand(WPARAM wParam, LPARAM)
{
    // The id is in the low word; the high word tells where the command came from and is left out.
    seen.push_back("command " + std::to_string(LOWORD(wParam)));
    return TRUE;
}
