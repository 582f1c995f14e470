/*
 * Wraps Win32 menus, using a map to get from a handle back to its CMenu. An attached menu is
 * destroyed with its object, while wrappers made by FromHandle only borrow theirs and have it
 * cleared before they are freed.
 */
#include "mfc/afxmenu.h"

#include "mfc/afxapp.h"
#include "HandleMap.h"

namespace {

CHandleMap<HMENU, CMenu>& MenuMap()
{
    // Never destroyed, like the window map.
    static auto* map = new CHandleMap<HMENU, CMenu>([](CMenu* menu) { menu->m_hMenu = nullptr; });
    return *map;
}

}  // namespace

void AfxDeleteMenuTempMaps() { MenuMap().DeleteTemporaries(); }

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::SafeHandleOf(const CMenu* menu) { return menu ? menu->m_hMenu : nullptr; }

CMenu* CMenu::FromHandle(HMENU menu)
{
    return MenuMap().FromHandle(menu, [](HMENU h) {
        auto wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = h;
        return wrapper;
    });
}

BOOL CMenu::Attach(HMENU menu)
{
    // A menu already held is not destroyed here, so the object should be empty.
    if (!menu || !MenuMap().SetPermanent(menu, this, true))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu)
        MenuMap().RemovePermanent(menu, this);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    HMENU menu = Detach();
    // Win32 destroys the submenus along with the menu.
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCEA(id)); }

BOOL CMenu::LoadMenu(LPCSTR name) { return Attach(::LoadMenuA(AfxFindResourceHandle(name, (LPCSTR)RT_MENU), name)); }

int CMenu::GetMenuString(UINT idOrPosition, CString& text, UINT flags) const
{
    // With a null buffer the call returns the length without the terminator, hence length + 1
    // below.
    int length = ::GetMenuStringA(m_hMenu, idOrPosition, nullptr, 0, flags);
    ::GetMenuStringA(m_hMenu, idOrPosition, text.GetBuffer(length), length + 1, flags);
    text.ReleaseBuffer();
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT exclude)
{
    (void)exclude;  // the rectangle is not used by Win32 either
    // With TPM_RETURNCMD in flags the result is the chosen command's identifier, or 0 if none was
    // chosen.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner->GetSafeHwnd(), nullptr);
}
