#pragma once

#define IDB_TEST_STRIP   100
#define IDB_TEST_BUTTON5 101
#define IDB_TEST_BUTTON4 102
#define IDD_TEST_SKIN    200
#define IDC_TEST_LABEL   201

// Marker strips of the generated pictures (assets/MarkerColour.h).
#define TEST_STRIP_MARKER   5
#define TEST_BUTTON5_MARKER 6
#define TEST_BUTTON4_MARKER 7
