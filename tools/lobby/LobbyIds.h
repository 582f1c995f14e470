// Resource ids of the stand-in lobby.
#pragma once

#define IDD_LOBBY         100
#define IDC_LOBBY_LOG     1001
#define IDC_LOBBY_ROOMS   1002
#define IDC_LOBBY_GAMES   1003
#define IDC_LOBBY_PROFILE 1004
#define IDC_LOBBY_STATE   1005
#define IDC_LOBBY_ADD     1006
#define IDC_LOBBY_SHOW    1007
#define IDC_LOBBY_CLOSE   1008
