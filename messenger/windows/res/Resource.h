// Resource ids of buddytalk, in the numbered blocks of its windows. The one resource header of
// the program; the resource script includes nothing else.
#pragma once

// ---- program ----
#define IDR_MAINFRAME      128  // icon
#define IDB_FRIEND_IMAGES  130  // the lists' image strip (38 x 38, white mask)
#define IDS_SOCKETS_FAILED 103

// ---- dialogs ----
#define IDD_FRIENDS 102
#define IDD_HOST    182

// ---- friends window skin ----
#define IDB_FRAME_TOP_LEFT     137
#define IDB_FRAME_TOP          138
#define IDB_FRAME_TOP_RIGHT    139
#define IDB_FRAME_LEFT         140
#define IDB_FRAME_RIGHT        141
#define IDB_FRAME_BOTTOM_LEFT  142
#define IDB_FRAME_BOTTOM       143
#define IDB_FRAME_BOTTOM_RIGHT 144
#define IDB_CAPTION_LEFT       145
#define IDB_CAPTION_MIDDLE     146
#define IDB_CAPTION_RIGHT      147

// ---- header buttons and strip buttons ----
#define IDB_HEADER_FOCUS    148
#define IDB_HEADER_HOVER    149
#define IDB_HEADER_NORMAL   150
#define IDB_HIDE_BUTTON     151
#define IDB_SETTINGS_BUTTON 152

// ---- skinned dialog frame ----
#define IDB_SKIN_TOP_LEFT     162
#define IDB_SKIN_LEFT         163
#define IDB_SKIN_BOTTOM_LEFT  164
#define IDB_SKIN_TOP          165
#define IDB_SKIN_BOTTOM       166
#define IDB_SKIN_TOP_RIGHT    167
#define IDB_SKIN_RIGHT        168
#define IDB_SKIN_BOTTOM_RIGHT 169

// ---- avatars and levels ----
#define IDB_FACE_MALE   194
#define IDB_FACE_FEMALE 195
#define IDB_MENU_STRIP  271
#define IDB_LEVEL_1     272
#define IDB_LEVEL_4     273
#define IDB_LEVEL_16    274

// ---- controls of the friends window ----
#define IDC_LIST_FRIENDS     998
#define IDC_LIST_STRANGERS   999
#define IDC_LIST_BLACKLIST   1000
#define IDC_HIDE             1001
#define IDC_SETTINGS         1002
#define IDC_HEADER_FRIENDS   1003
#define IDC_HEADER_STRANGERS 1004
#define IDC_HEADER_BLACKLIST 1005
