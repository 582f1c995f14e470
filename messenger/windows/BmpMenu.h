// CBmpMenu: a platform popup menu (items, separators, check marks, submenus) shown in a window of
// its own, so that a picture column can stand beside the items: a strip down the left edge, a
// picture at the top and a level row below it. The items are the buttons of a CMenuToolBar, one
// per row. Track runs a modal loop until a command is chosen or the menu is dismissed and sends
// the owner what a platform menu would: WM_INITMENU or WM_INITMENUPOPUP, WM_ENTERMENULOOP,
// WM_MENUSELECT, WM_MENUCHAR, the chosen WM_COMMAND (posted) and WM_EXITMENULOOP.
//
// A menu lives on its caller's stack for one Track. Submenus are CBmpMenus of their own, tracked
// from inside their parent's loop; closing the chain ends every loop, the innermost first.
// UI thread only.
#pragma once
#include <memory>

#include "mfc/afxwin.h"
#include "mfc/atlimage.h"

class CMenuToolBar;
class CSkinImage;

const UINT WM_MENUBAR_CLICK = 0x465;       // to a toolbar (posted): an enabled item was pressed
const UINT WM_MENU_CLEAR_PRESSED = 0x466;  // to a menu window: its toolbar forgets the pressed item
const UINT WM_MENU_OPEN_SUBMENU = 0x467;   // to a menu window: open the submenu of the item at a point
// In the mouse key state of WM_MENUBAR_CLICK and the flags of a menu: it came from the keyboard.
const UINT kMenuFromKeyboard = 0x100;

class CBmpMenu : public CWnd
{
public:
    // leftWidth: where the item column starts; passOn1, background and passOn2 go on to the
    // submenus; picture and strip may be null.
    CBmpMenu(int leftWidth, int passOn1, HBITMAP background, int passOn2, CImage* picture, CSkinImage* strip);
    ~CBmpMenu() override;

    // The popup menu to show; with `owns` it is destroyed with this object.
    void AttachMenu(HMENU menu, bool owns);
    HMENU MenuHandle() const { return m_menu.m_hMenu; }
    void SetLevelRow(bool on, int level, CSkinImage* oneLevel, CSkinImage* fourLevels, CSkinImage* sixteenLevels);

    // Shows the menu and returns when it has closed; false when it could not be shown (no live
    // owner, no menu, no window). A top menu takes `ownerOrParent` as its owner; a submenu takes
    // it as its parent menu and the owner from there. `mode` is not used.
    bool Track(UINT mode, int x, int y, CWnd* ownerOrParent, const RECT* exclude);

    // For the toolbar and the submenus.
    CWnd* Owner() const { return m_owner; }
    CBmpMenu* ParentMenu() const { return m_parentMenu; }
    CBmpMenu* OpenSubmenu() const { return m_child; }
    bool IsSubmenu() const { return (m_flags & kSubmenu) != 0; }
    // Ends the loops of the whole chain, from the innermost menu out.
    void CloseChain();
    // Ends the loops of this menu's open submenus.
    void CloseSubmenus();
    // Whether the window is a bitmap menu's.
    static bool IsMenuWindow(HWND window);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT OnSystemKey(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnClearPressed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenSubmenu(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    enum : UINT
    {
        kSubmenu = 0x1,
    };

    bool CreateMenuWindow(CWnd* parent);
    void Place(int x, int y, int width, int height, const RECT* exclude);
    void EndLoop();
    void PaintPictures(CDC* dc, const CRect& client);

    CWnd* m_owner = nullptr;
    CImage* m_picture;
    CSkinImage* m_strip;
    bool m_levelRow = false;
    int m_level = 0;
    CSkinImage* m_levelImages[3] = {};  // one level, four levels, sixteen levels
    CBmpMenu* m_child = nullptr;
    CBmpMenu* m_parentMenu = nullptr;
    int m_indexInParent = 0;
    HBITMAP m_background;
    int m_passOn1;
    int m_passOn2;
    int m_leftWidth;
    UINT m_flags = 0;
    bool m_ownsMenu = false;
    bool m_ending = false;
    CMenu m_menu;
    std::unique_ptr<CMenuToolBar> m_toolbar;
    CFont m_font;
};
