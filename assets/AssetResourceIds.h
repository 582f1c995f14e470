// Resource ids of the generated-asset test program.
#pragma once

#define IDB_MARKER_TILES   101
#define IDB_MARKER_BUTTONS 102
#define IDB_PLAIN_BUTTONS4 103
#define IDI_GLYPH          110
#define IDC_ARROW_HOTSPOT  120
#define IDR_ANIMATION      130
#define IDS_START          140

// Marker strip ids and picture sizes the generator is asked for in CMakeLists.txt.
#define TEST_TILE_STRIP   5
#define TEST_TILE_CELLS   4
#define TEST_TILE_W       20
#define TEST_TILE_H       30
#define TEST_BUTTON_STRIP 6
#define TEST_BUTTON_SIZE  24
#define TEST_HOTSPOT_X    5
#define TEST_HOTSPOT_Y    9
