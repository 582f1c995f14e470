// CMenuToolBar: the item column of a bitmap menu. A toolbar with one button per menu item, one per
// row, each carrying a copy of its item; it draws the items itself (highlight, check square, text
// with its mnemonic, submenu arrow) and turns mouse and keyboard input into a chosen command or an
// open submenu. It lives while its menu is tracked. UI thread only.
#pragma once
#include <memory>
#include <vector>

#include "mfc/afxwin.h"

class CBmpMenu;

class CMenuToolBar : public CToolBarCtrl
{
public:
    explicit CMenuToolBar(CBmpMenu& menu);
    ~CMenuToolBar() override;

    BOOL CreateBar(CWnd* parent);
    // One button per item of the menu, each widened by the check mark's width.
    void Fill(CMenu& menu);
    // The items' copies go with the menu.
    void FreeItems();

    // The button index at a point of the toolbar, -1 for none (or a separator).
    int ItemAt(CPoint point) const;
    HMENU SubmenuOf(int index) const;
    void ForgetPressed() { m_pressedIndex = -1; }
    // A typed character: the item whose '&' mnemonic it is.
    void ChooseByMnemonic(UINT ch);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseHover(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnMenuBarClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClearPressed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnHotItemChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct tagItemCopy
    {
        MENUITEMINFOA info;
        char text[260];
    };

    const tagItemCopy* ItemOf(int index) const;
    bool IsEnabled(int index) const;
    // What a click does, given as the press and release a user makes.
    void SimulatePress(CPoint point, bool fromKeyboard);
    void PressHotItem(bool fromKeyboard);
    LRESULT DrawItem(NMTBCUSTOMDRAW* draw);
    void DrawCheck(HDC dc, const CRect& square, const tagItemCopy& item, bool hot, bool disabled);
    void DrawArrow(HDC dc, const CRect& item, COLORREF colour);

    CBmpMenu& m_menu;
    CFont m_menuFont;
    int m_hotCommand = -1;
    int m_pressedIndex = -1;
    int m_hoverIndex = -1;
    CPoint m_hoverPoint{-1, -1};
    CPoint m_lastMove{-1, -1};
    std::vector<std::unique_ptr<tagItemCopy>> m_items;
};
