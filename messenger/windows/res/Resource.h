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
#define IDD_SETTINGS       173
#define IDD_PROFILE        176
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

// ---- the notice's background ----
#define IDB_NOTICE_BACKGROUND 160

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

// ---- controls of the settings dialog ----
#define IDC_SETTINGS_CLOSE      1015
#define IDC_REFUSE_ALL_REQUESTS 1019
#define IDC_NO_PRESENCE_NOTICES 1020
#define IDC_CLOSE_AFTER_SENDING 1021
#define IDC_REFUSE_INVITATIONS  1022

// ---- controls of the profile dialog ----
#define IDC_PROFILE_CLOSE          1001
#define IDC_PROFILE_DESC           1013
#define IDC_PROFILE_ACCOUNT        1014
#define IDC_PROFILE_ADD            1029
#define IDC_PROFILE_CITY           1040
#define IDC_PROFILE_BLOODTYPE      1041
#define IDC_PROFILE_SCHOOL         1042
#define IDC_PROFILE_ACCOUNT_LABEL  1044
#define IDC_PROFILE_NICKNAME_LABEL 1045
#define IDC_PROFILE_GENDER         1046
#define IDC_PROFILE_CHARM          1047
#define IDC_PROFILE_BUSINESS       1048
#define IDC_PROFILE_AGE            1049
#define IDC_PROFILE_HEIGHT         1050
#define IDC_PROFILE_EDUCATION      1051
#define IDC_PROFILE_ZODIAC         1052
#define IDC_PROFILE_CONSTELLATION  1053
#define IDC_PROFILE_PROVINCE       1054
#define IDC_PROFILE_DISMISS        1055
#define IDC_PROFILE_LEVEL_LABEL    1079
#define IDC_PROFILE_NICKNAME       1080

// ---- Emoticon picker and emoticons ----
// The picker's dialog and its thirty cells.
#define IDD_FACE_PICKER  178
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
#define IDR_FACE_001   201
#define IDR_FACE_002   202
#define IDR_FACE_003   203
#define IDR_FACE_004   204
#define IDR_FACE_005   205
#define IDR_FACE_006   206
#define IDR_FACE_007   207
#define IDR_FACE_008   208
#define IDR_FACE_009   209
#define IDR_FACE_010   210
#define IDR_FACE_011   211
#define IDR_FACE_012   212
#define IDR_FACE_013   213
#define IDR_FACE_014   214
#define IDR_FACE_015   215
#define IDR_FACE_016   216
#define IDR_FACE_017   217
#define IDR_FACE_018   218
#define IDR_FACE_019   219
#define IDR_FACE_020   220
#define IDR_FACE_021   221
#define IDR_FACE_022   222
#define IDR_FACE_023   223
#define IDR_FACE_024   224
#define IDR_FACE_025   225
#define IDR_FACE_026   226
#define IDR_FACE_027   227
#define IDR_FACE_028   228
#define IDR_FACE_029   229
#define IDR_FACE_030   230
#define IDR_FACE_LAST  230
// ---- end of the emoticon picker and emoticons ----

// ---- Conversations: the conversation window, the input pane and the history viewer ----
#define IDD_CONVERSATION 103
#define IDD_INPUT_PANE   174
#define IDD_CHAT_RECORD  175
// The input pane's keys: Enter sends, or Ctrl+Enter sends.
#define IDR_SEND_ON_ENTER      177
#define IDR_SEND_ON_CTRL_ENTER 178
// The conversation window's frame (tiled pieces), its buttons and the system window's picture.
#define IDB_CHAT_TOP_LEFT        174
#define IDB_CHAT_LEFT            175
#define IDB_CHAT_BOTTOM_LEFT     176
#define IDB_CHAT_TOP             177
#define IDB_CHAT_BOTTOM          178
#define IDB_CHAT_TOP_RIGHT       179
#define IDB_CHAT_RIGHT           180
#define IDB_CHAT_BOTTOM_RIGHT    181
#define IDB_CHAT_MINIMISE        182
#define IDB_CHAT_MAXIMISE        183
#define IDB_CHAT_RESTORE         184
#define IDB_CHAT_CLOSE           185
#define IDB_CHAT_SEND_KEY        186
#define IDB_PANE_FACE            187
#define IDB_PANE_FONT            188
#define IDB_PANE_HISTORY         189
#define IDB_CHAT_SEPARATOR_LEFT  190
#define IDB_CHAT_SEPARATOR       191  // also the input pane's strip
#define IDB_CHAT_SEPARATOR_RIGHT 192
#define IDB_CHAT_TEXT_BUTTON     193
#define IDB_SYSTEM_NOTICE        198
// Controls of the conversation window.
#define IDC_CHAT_CLOSE        1001
#define IDC_CHAT_SEND         1004
#define IDC_CHAT_CLOSE_BOTTOM 1005
#define IDC_CHAT_DISPLAY      1006
#define IDC_CHAT_RESTORE      1023
#define IDC_CHAT_MINIMISE     1024
#define IDC_CHAT_SEND_KEY     1028
#define IDC_CHAT_MAXIMISE     1029
// Controls of the input pane.
#define IDC_CHAT_INPUT   1007
#define IDC_PANE_FONT    1025
#define IDC_PANE_FACE    1026
#define IDC_PANE_HISTORY 1027
// Controls of the history viewer.
#define IDC_RECORD_CLOSE    1001
#define IDC_RECORD_EXPORT   1029
#define IDC_RECORD_FIRST    1034
#define IDC_RECORD_PREVIOUS 1035
#define IDC_RECORD_NEXT     1036
#define IDC_RECORD_LAST     1037
#define IDC_RECORD_HISTORY  1038
#define IDC_RECORD_PAGE     1039
// Commands of the conversation's menus.
#define ID_SEND_ON_ENTER      32799
#define ID_SEND_ON_CTRL_ENTER 32801
#define ID_QUICK_PHRASE_FIRST 32807
#define ID_QUICK_PHRASE_LAST  32811
// ---- end of the conversations ----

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
