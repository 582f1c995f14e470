// CMenu: one HMENU. A menu made by CreateMenu/CreatePopupMenu/LoadMenu is destroyed with the
// object unless it is detached (or handed to a window or another menu, then Detach it).
#pragma once
#include "mfc/afxwnd.h"

class CMenu : public CObject
{
    // Unlike the GDI classes, which use DECLARE_DYNAMIC, this one can be created from its runtime
    // class, which needs the default constructor.
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return SafeHandleOf(this); }
    HMENU GetSafeHmenu() const { return SafeHandleOf(this); }
    static HMENU SafeHandleOf(const CMenu* menu);
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCSTR name);
    BOOL DestroyMenu();

    // With MF_POPUP in flags, idOrPopup is the submenu's HMENU cast to an integer, and this menu
    // then destroys the submenu along with itself.
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr)
    {
        return ::AppendMenuA(m_hMenu, flags, idOrPopup, text);
    }
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup, const CBitmap* bitmap)
    {
        // MF_BITMAP makes the system read the text argument as a bitmap handle. The menu does not
        // own or delete it, so the bitmap has to outlive the item.
        return ::AppendMenuA(m_hMenu, flags | MF_BITMAP, idOrPopup, (LPCSTR)bitmap->GetSafeHandle());
    }
    // The position is a command id unless flags contain MF_BYPOSITION, since MF_BYCOMMAND is zero.
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr)
    {
        return ::InsertMenuA(m_hMenu, position, flags, idOrPopup, text);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr)
    {
        return ::ModifyMenuA(m_hMenu, position, flags, idOrPopup, text);
    }
    // Takes a submenu out without destroying it, where DeleteMenu destroys it; the caller then
    // looks after its handle.
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    // Returns the previous check state, or (UINT)-1 when there is no such item.
    UINT CheckMenuItem(UINT idOrPosition, UINT check) { return (UINT)::CheckMenuItem(m_hMenu, idOrPosition, check); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
    {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    UINT EnableMenuItem(UINT idOrPosition, UINT enable)
    {
        return (UINT)::EnableMenuItem(m_hMenu, idOrPosition, enable);
    }
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE) { return ::SetMenuDefaultItem(m_hMenu, item, byPosition); }
    UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // An item that opens a submenu gives (UINT)-1, and a separator gives 0.
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    int GetMenuString(UINT idOrPosition, LPSTR text, int maxCount, UINT flags) const
    {
        return ::GetMenuStringA(m_hMenu, idOrPosition, text, maxCount, flags);
    }
    int GetMenuString(UINT idOrPosition, CString& text, UINT flags) const;
    // Set cbSize and fMask in info before the call; the mask selects which fields are filled in.
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFOA info, BOOL byPosition = FALSE)
    {
        return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemInfo(UINT item, LPMENUITEMINFOA info, BOOL byPosition = FALSE)
    {
        return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemBitmaps(UINT position, UINT flags, const CBitmap* unchecked, const CBitmap* checked)
    {
        return ::SetMenuItemBitmaps(m_hMenu, position, flags, (HBITMAP)unchecked->GetSafeHandle(),
                                    (HBITMAP)checked->GetSafeHandle());
    }
    // The parent menu still owns the submenu, and the wrapper is a temporary one, so neither
    // destroy it nor keep the pointer.
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

    // Returns the chosen command with TPM_RETURNCMD, else whether the menu was shown.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored = nullptr);
    // Coordinates are screen coordinates. Without TPM_RETURNCMD the chosen command goes to owner
    // as WM_COMMAND; params can name a rectangle that the menu should not cover.
    BOOL TrackPopupMenuEx(UINT flags, int x, int y, CWnd* owner, LPTPMPARAMS params)
    {
        return ::TrackPopupMenuEx(m_hMenu, flags, x, y, owner->GetSafeHwnd(), params);
    }
};
