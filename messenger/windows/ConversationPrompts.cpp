#include "ConversationPrompts.h"

void ShowChatNotice(CWnd* owner, const std::string& title, const std::string& text)
{
    ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text.c_str(), title.c_str(), MB_OK | MB_TOPMOST);
}

void TrackChatMenu(CWnd* owner, const std::vector<tagChatMenuItem>& items, CPoint screenPoint)
{
    if (!owner || !::IsWindow(owner->GetSafeHwnd()))
        return;
    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return;
    for (const tagChatMenuItem& item : items) {
        ::AppendMenuA(menu, MF_STRING, item.id, item.text.c_str());
        if (item.checked)
            ::CheckMenuRadioItem(menu, item.id, item.id, item.id, MF_BYCOMMAND);
    }
    ::SetForegroundWindow(owner->GetSafeHwnd());
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0,
                     owner->GetSafeHwnd(), nullptr);
    ::DestroyMenu(menu);
}
