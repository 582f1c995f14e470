/*
 * Shows the conversations' modal notice box and their popup menus. A menu is built from the item
 * list as a plain popup and then handed to the bitmap menu that draws and tracks it.
 */
#include "ConversationPrompts.h"

#include "BmpMenu.h"
#include "FaceImgMgr.h"
#include "MIVO_Blacklist.h"

void ShowChatNotice(CWnd*, const std::string& title, const std::string& text)
{
    CMIVO_Blacklist box;
    box.SetTitle(title.c_str());
    box.SetText(text);
    box.SetOkOnly(true);
    box.SetCentreOnScreen(true);
    box.DoModal();
}

void TrackChatMenu(CWnd* owner, const std::vector<tagChatMenuItem>& items, CPoint screenPoint, CFaceImgMgr& faces)
{
    if (!owner || !::IsWindow(owner->GetSafeHwnd()))
        return;
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return;
    for (const tagChatMenuItem& item : items) {
        popup.AppendMenu(MF_STRING, item.id, item.text.c_str());
        // The range is this one item, so its radio mark leaves the marks of other items alone.
        if (item.checked)
            ::CheckMenuRadioItem(popup.m_hMenu, item.id, item.id, item.id, MF_BYCOMMAND);
    }
    CSkinImage* strip = faces.GetMenuStrip();
    CBmpMenu menu(strip ? strip->GetWidth() : 0, 0, nullptr, 0, nullptr, strip);
    // Detach takes the handle from popup, whose destructor would otherwise destroy the menu.
    menu.AttachMenu(popup.Detach(), true);
    menu.Track(0, screenPoint.x, screenPoint.y, owner, nullptr);
}
