// Resource ids of buddytalk, in the numbered blocks of its windows. The one resource header of
// the program; the resource script includes nothing else.
#pragma once

// ---- program ----
#define IDR_MAINFRAME      128  // icon
#define IDB_FRIEND_IMAGES  130  // the lists' image strip (38 x 38, white mask)
#define IDS_SOCKETS_FAILED 103

// ---- dialogs ----
#define IDD_FRIENDS        102
#define IDD_ADD_FRIEND     157
#define IDD_MESSAGE_BOX    158
#define IDD_FRIEND_REQUEST 161
#define IDD_HOST           182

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

// ---- the small dialogs' buttons: text buttons (five states) and the close button (four) ----
#define IDB_DIALOG_BUTTON 171
#define IDB_DIALOG_CLOSE  172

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

// ---- Emoticon picker and emoticons ----
// The picker's dialog and its thirty cells.
#define IDD_FACE_PICKER 178
#define IDC_FACE_CELL_01 1058
#define IDC_FACE_CELL_02 1059
#define IDC_FACE_CELL_03 1060
#define IDC_FACE_CELL_04 1061
#define IDC_FACE_CELL_05 1062
#define IDC_FACE_CELL_06 1063
#define IDC_FACE_CELL_07 1064
#define IDC_FACE_CELL_08 1065
#define IDC_FACE_CELL_09 1066
#define IDC_FACE_CELL_10 1067
#define IDC_FACE_CELL_11 1068
#define IDC_FACE_CELL_12 1069
#define IDC_FACE_CELL_13 1070
#define IDC_FACE_CELL_14 1071
#define IDC_FACE_CELL_15 1072
#define IDC_FACE_CELL_16 1073
#define IDC_FACE_CELL_17 1074
#define IDC_FACE_CELL_18 1075
#define IDC_FACE_CELL_19 1076
#define IDC_FACE_CELL_20 1077
#define IDC_FACE_CELL_21 1078
#define IDC_FACE_CELL_22 1079
#define IDC_FACE_CELL_23 1080
#define IDC_FACE_CELL_24 1081
#define IDC_FACE_CELL_25 1082
#define IDC_FACE_CELL_26 1083
#define IDC_FACE_CELL_27 1084
#define IDC_FACE_CELL_28 1085
#define IDC_FACE_CELL_29 1086
#define IDC_FACE_CELL_30 1087
// The thirty emoticons, GIF resources 201 to 230 (tags "<001>" to "<030>").
#define IDR_FACE_FIRST 201
#define IDR_FACE_001 201
#define IDR_FACE_002 202
#define IDR_FACE_003 203
#define IDR_FACE_004 204
#define IDR_FACE_005 205
#define IDR_FACE_006 206
#define IDR_FACE_007 207
#define IDR_FACE_008 208
#define IDR_FACE_009 209
#define IDR_FACE_010 210
#define IDR_FACE_011 211
#define IDR_FACE_012 212
#define IDR_FACE_013 213
#define IDR_FACE_014 214
#define IDR_FACE_015 215
#define IDR_FACE_016 216
#define IDR_FACE_017 217
#define IDR_FACE_018 218
#define IDR_FACE_019 219
#define IDR_FACE_020 220
#define IDR_FACE_021 221
#define IDR_FACE_022 222
#define IDR_FACE_023 223
#define IDR_FACE_024 224
#define IDR_FACE_025 225
#define IDR_FACE_026 226
#define IDR_FACE_027 227
#define IDR_FACE_028 228
#define IDR_FACE_029 229
#define IDR_FACE_030 230
#define IDR_FACE_LAST 230
// ---- end of the emoticon picker and emoticons ----

// ---- controls of the add-friend dialog (157) ----
#define IDC_ADD_CLOSE  1001
#define IDC_ADD_PROMPT 1005
#define IDC_ADD_TEXT   1007

// ---- controls of the message box (158) ----
#define IDC_BOX_TEXT     1006
#define IDC_DIALOG_CLOSE 1015

// ---- controls of the friend request (161) ----
#define IDC_REQUEST_WARNING       1005
#define IDC_REQUEST_WHO           1006
#define IDC_REQUEST_TEXT          1010
#define IDC_REQUEST_PROFILE       1011
#define IDC_REQUEST_REFUSE_ALWAYS 1012
#define IDC_REQUEST_CLOSE         1015
