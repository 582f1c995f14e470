// The window messages between a conversation window, its input pane and the friends window.
#pragma once
#include <windows.h>

// To the friends window, posted: close and destroy the conversation whose window is in wParam.
const UINT WM_CLOSE_CONVERSATION = 0x46B;
// To a conversation window, posted to itself: the contact menu at the screen point in wParam
// (low word x, high word y).
const UINT WM_CONVERSATION_MENU = 0x46D;
// From the input pane to its conversation window: lay out again (its top edge was dragged),
// close, send.
const UINT WM_EDIT_RELAYOUT = 0x46E;
const UINT WM_EDIT_CLOSE = 0x46F;
const UINT WM_EDIT_SEND = 0x470;
// From the input pane through its conversation window to the friends window: every open
// conversation takes the new chat font.
const UINT WM_REFRESH_CONVERSATIONS = 0x471;
