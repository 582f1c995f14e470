// Resource ids of cardhall.
#pragma once

// Icon and dialogs.
#define IDI_CARDHALL     128
#define IDD_SELECT       153
// Template of the CSelectDlg popup, whose constructor passes this id to CDialog.
#define IDD_CARD_OPTION  500
// The window test finds the option dialog's controls by these ids: sound and watch are read as
// check marks, space as the selection of a combo box, so the template must keep those control
// kinds.
#define IDC_OPTION_SOUND 1002
#define IDC_OPTION_WATCH 1003
#define IDC_OPTION_SPACE 1009

// Table pictures.
#define IDB_MARK_EAT    154
#define IDB_MARK_BUMP   155
#define IDB_MARK_HU     156
#define IDB_MARK_WAI    157
#define IDB_CARD_SMALL  158
#define IDB_BT_DRAW     159
#define IDB_BANKER      160
#define IDB_BACKDROP    172
#define IDB_VIDEO_FRAME 173
#define IDB_CLOCK       178
#define IDB_CENTRE      306
#define IDB_SPARE_1     307
#define IDB_RESULT      308
// CSelectDlg cuts the cards of its columns out of this picture.
#define IDB_CARD_FACES  309
#define IDB_CARD_DIM    310
#define IDB_SPARE_2     311

// Buttons.
#define IDB_BT_AUTO_ON  314
#define IDB_BT_AUTO_OFF 315
#define IDB_BT_START    331
#define IDB_BT_CANCEL   340
#define IDB_BT_PLAY     341
#define IDB_BT_EAT      342
#define IDB_BT_BUMP     343
#define IDB_BT_HU       344
#define IDB_BT_WAI      345
#define IDB_BT_LIU      346
