// The box and the popup menus of the conversations, in one place: the skinned box that tells,
// and a bitmap menu (the avatar cache's strip beside the items) of commands that go to their owner
// window.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxwin.h"

class CFaceImgMgr;

// A modal box centred on the screen with only an OK button; the owner is not used.
void ShowChatNotice(CWnd* owner, const std::string& title, const std::string& text);

struct tagChatMenuItem
{
    UINT id = 0;
    std::string text;
    bool checked = false;  // shown with a radio mark
};

// A popup menu at a screen point; the command chosen is posted to `owner` as WM_COMMAND.
void TrackChatMenu(CWnd* owner, const std::vector<tagChatMenuItem>& items, CPoint screenPoint, CFaceImgMgr& faces);
