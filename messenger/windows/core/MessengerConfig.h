// The per-account settings of config.ini: section [Config] with the five switches and the
// friends window's place, and section [CHARFORMAT] with the chat font.
#pragma once
#include <cstdint>
#include <string>

#include "CharFormat.h"
#include "SettingsFile.h"

struct tagMessengerConfig
{
    bool refuseAllAddRequest = false;
    bool notNotifyFriendPresent = false;
    bool closeWndAfterSendChatInfo = false;
    bool refuseAllJoinGame = false;
    bool sendOnEnter = false;
    int friendsLeft = 340;
    int friendsTop = 80;
    int friendsWidth = 250;
    int friendsHeight = 400;
};

// The screen the friends window must stay on: the primary screen's size bounds the stored size,
// the whole desktop (all screens) bounds the stored place.
struct tagScreenArea
{
    int screenWidth = 0;
    int screenHeight = 0;
    int desktopLeft = 0;
    int desktopTop = 0;
    int desktopWidth = 0;
    int desktopHeight = 0;
};

extern const char kConfigSection[];      // "Config"
extern const char kCharFormatSection[];  // "CHARFORMAT"
const unsigned kConfigValueBytes = 128;

// A stored Boolean is true unless its first five characters are "FALSE".
bool ReadsAsTrue(const std::string& value);

// Reads [Config] into config, key by key, with the size clamps and the place kept on the desktop.
void ReadConfigSection(ISettingsFile& file, const tagScreenArea& screen, tagMessengerConfig& config);
// Writes all nine [Config] keys (Booleans as "TRUE"/"FALSE").
void WriteConfigSection(ISettingsFile& file, const tagMessengerConfig& config);
// Writes only ChatDlgW, ChatDlgH, ChatDlgX and ChatDlgY.
void WriteWindowPlace(ISettingsFile& file, const tagMessengerConfig& config);

// The place of the hidden friends window, which is never stored as its place.
const int kHiddenWindowX = -20000;
const int kHiddenWindowY = 0;
// Takes a window rectangle as the stored place unless it is the hidden window's.
bool StoreWindowPlace(tagMessengerConfig& config, int left, int top, int width, int height);
// Keeps at least the caption's left part of a window of this size on the desktop.
void KeepOnDesktop(const tagScreenArea& screen, int width, int height, int& left, int& top);

// The input font: `start` (the format the platform gives for the start font) with [CHARFORMAT]
// applied: face, colour, size and effects, their mask bits and the character set's.
tagCharFormat60 ReadInputFormat(ISettingsFile& file, const tagCharFormat60& start);
