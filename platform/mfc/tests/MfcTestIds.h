// Resource ids of the library's window tests.
#pragma once

// Dialogs count up from 100; the controls listed below them start at 1001, 1101, 1201 and 1301, so
// no id here occurs twice.
#define IDD_DATA       100
#define IDC_DATA_NAME  1001
#define IDC_DATA_COUNT 1002
#define IDC_DATA_CHECK 1003
#define IDC_DATA_COMBO 1004

#define IDD_OWNERDRAW        101
#define IDC_OWNERDRAW_BUTTON 1101
#define IDC_OWNERDRAW_LABEL  1102

#define IDD_PARENT      102
#define IDC_PARENT_EDIT 1201

#define IDD_CHILD        103
#define IDC_CHILD_FIRST  1301
#define IDC_CHILD_SECOND 1302

#define IDD_PLAIN 104

#define IDB_GRADIENT 200

#define IDS_GREETING 300
