// Driving a bitmap menu from a window test: its loop is modal, so the test's steps run on a timer
// of the owner window while the menu is open, each step waiting for the event it checks. The owner
// records what a menu tells it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "mfc/afxwin.h"

class CBmpMenu;

// The visible bitmap menu windows of this thread, the outermost first.
std::vector<HWND> MenuWindows();
// The toolbar of a menu window, and its buttons' texts (a separator as "-").
HWND MenuToolBarOf(HWND menuWindow);
std::vector<std::string> MenuTexts(HWND menuWindow);
// The button's rectangle in the toolbar, and its middle in screen coordinates.
RECT MenuItemRect(HWND menuWindow, int index);
POINT MenuItemScreenPoint(HWND menuWindow, int index);
int MenuHotItem(HWND menuWindow);
// The real pointer to a screen point, without pumping: a step that pumped would open the submenu
// (a modal loop of its own) inside itself, and the next step would never run.
void QueuePointerMove(int x, int y);

class CMenuOwner : public CWnd
{
public:
    using Step = std::function<bool()>;  // true when done; called again until then

    CMenuOwner();
    ~CMenuOwner() override;

    // Runs the steps, one after the other, while `track` (which shows the menu) runs; a step that
    // is not done within the time fails the test and ends the menu through `menu`.
    void Run(CBmpMenu& menu, std::vector<Step> steps, const std::function<void()>& track, DWORD stepTimeoutMs = 10000);
    // The notifications in order: "initmenu", "initpopup 6", "enterloop", "select 101",
    // "select popup 6", "menuchar x", "command 101", "exitloop".
    std::vector<std::string> seen;
    bool Saw(const std::string& what) const;
    LRESULT menuCharAnswer = 0;
    std::string failure;  // the step that timed out

protected:
    afx_msg void OnTimer(UINT id);
    afx_msg void OnInitMenu(CMenu* menu);
    afx_msg void OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu);
    afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    afx_msg LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CBmpMenu* m_menu = nullptr;
    std::vector<Step> m_steps;
    size_t m_step = 0;
    DWORD m_stepStarted = 0;
    DWORD m_stepTimeoutMs = 0;
    bool m_inStep = false;
};
