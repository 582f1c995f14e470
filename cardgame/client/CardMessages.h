#pragma once
// The game dialog's private messages, sent by the view, the popup and the clock.
#include <windows.h>

#define WM_CARD_AUTOPLAY (WM_USER + 106)
#define WM_CARD_START    (WM_USER + 107)
// WM_CARD_ACTION_FIRST + i for the action codes 1, 2, 4, 8, 16, 32, 64, 256.
#define WM_CARD_ACTION_FIRST (WM_USER + 116)
#define WM_CARD_ACTION_LAST  (WM_USER + 123)
