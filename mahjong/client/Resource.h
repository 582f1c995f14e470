// tilehall's resource ids, in the blocks the table uses them.
#pragma once

// Icon and cursor.
#define IDI_TILEHALL        128
// Icons, cursors, bitmaps and dialogs are looked up by type as well as number, so a value need
// only be unique within its own type.
#define IDC_TILEHALL_CURSOR 149

// Table view pictures.
#define IDB_TABLE_CENTRE       147
#define IDB_BUTTON_START       164
#define IDB_DISCARD_PROMPT     165
#define IDB_ACTION_FRAME       169
#define IDB_SEAT_MARKERS       171
#define IDB_ACTION_LABELS      184
#define IDB_BUTTON_AUTO_CANCEL 189
#define IDB_BUTTON_AUTO        190
#define IDB_LISTEN             208
#define IDB_TABLE_BACKDROP     209
#define IDB_VIDEO_FRAME        210
#define IDB_CLOCK_DIALS        212
#define IDB_CLOCK_DIGITS       213
#define IDB_HOURGLASS          222

// Tile strips (43 cells each), backs and wall pieces.
#define IDB_WALL_STACK_LONG    152
#define IDB_WALL_STACK_UPRIGHT 153
#define IDB_WALL_LONG          154
#define IDB_WALL_UPRIGHT       155
// IDD_TILE_PANEL is 156 as well; the two do not clash because one is loaded as a bitmap and the
// other as a dialog template.
#define IDB_TILES_BOTTOM       156
#define IDB_TILES_LEFT         157
#define IDB_TILES_RIGHT        158
#define IDB_TILES_TOP          159
#define IDB_TILES_OWN          160
#define IDB_BACK_LEFT          161
#define IDB_BACK_RIGHT         162
#define IDB_BACK_TOP           163

// Action panel.
#define IDB_PANEL_BACK   215
#define IDB_PANEL_PASS   216
#define IDB_PANEL_CHOW   217
#define IDB_PANEL_PUNG   218
#define IDB_PANEL_LISTEN 219
#define IDB_PANEL_WIN    220
#define IDB_PANEL_KONG   221

#define IDD_TILE_PANEL   156
#define IDC_PANEL_CHOW   1001
#define IDC_PANEL_PUNG   1002
#define IDC_PANEL_KONG   1003
// IDC_RESULT_CLOSE is also 1004, and 1006 is shared in the same way by IDC_PANEL_PASS and
// IDC_RESULT_COUNTDOWN. Control ids are searched within one parent window, so such pairs work as
// long as the controls stay in separate dialogs.
#define IDC_PANEL_LISTEN 1004
#define IDC_PANEL_WIN    1005
#define IDC_PANEL_PASS   1006

// Result window.
#define IDB_RESULT_BACK      180
#define IDB_RESULT_CLOSE     317
#define IDD_TILE_RESULT      501
#define IDC_RESULT_CLOSE     1004
// ScoreListDlg.cpp finds the countdown text by this id to place it, fill it and colour it.
#define IDC_RESULT_COUNTDOWN 1006

// Table view buttons.
#define IDC_TILE_START       100
#define IDC_TILE_AUTO        103
#define IDC_TILE_AUTO_CANCEL 104
#define IDC_TILE_LISTEN      105

// Option dialog.
#define IDD_TILE_OPTION     175
#define IDC_OPTION_WATCH    1000
#define IDC_OPTION_SOUND    1002
#define IDC_OPTION_LANGUAGE 1003
