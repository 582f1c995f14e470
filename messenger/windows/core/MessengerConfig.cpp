/*
 * Loads and stores the messenger's settings through an ISettingsFile, with numbers and Booleans
 * kept as text. Reading the main section bounds the window size first and then moves the window to
 * where it can be reached, so a damaged file or a changed screen does not leave it out of sight.
 * The place can also be written alone, after StoreWindowPlace has taken it over from a window
 * rectangle. The chat font is laid over a start format supplied by the caller.
 */
#include "MessengerConfig.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "PackedFields.h"

const char kConfigSection[] = "Config";
const char kCharFormatSection[] = "CHARFORMAT";

namespace {

const int kMinWidth = 200;
const int kMaxWidth = 600;
const int kMinHeight = 359;
// What must stay reachable of a window placed from the file: the left part of its caption.
const int kVisibleWidth = 40;
const int kVisibleHeight = 25;

bool ReadBool(ISettingsFile& file, const char* key)
{
    return ReadsAsTrue(file.ReadString(kConfigSection, key, "FALSE", kConfigValueBytes));
}

int ReadInt(ISettingsFile& file, const char* section, const char* key, int fallback)
{
    // The fallback goes in as text, so it takes the same path through PackedNumber as a stored
    // value. Sixteen bytes hold the longest 32-bit number, "-2147483648", with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", fallback);
    return PackedNumber(file.ReadString(section, key, text, kConfigValueBytes));
}

void WriteBool(ISettingsFile& file, const char* key, bool value)
{
    file.WriteString(kConfigSection, key, value ? "TRUE" : "FALSE");
}

void WriteInt(ISettingsFile& file, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    file.WriteString(kConfigSection, key, text);
}

}  // namespace

// The comparison is case-sensitive and looks at five characters only: "FALSE1" is false, while
// "0", "false" and an empty value are true.
bool ReadsAsTrue(const std::string& value) { return std::strncmp(value.c_str(), "FALSE", 5) != 0; }

void ReadConfigSection(ISettingsFile& file, const tagScreenArea& screen, tagMessengerConfig& config)
{
    config.refuseAllAddRequest = ReadBool(file, "RefuseAllAddRequest");
    config.notNotifyFriendPresent = ReadBool(file, "NotNotifyFriendPresent");
    config.closeWndAfterSendChatInfo = ReadBool(file, "CloseWndAfterSendChatInfo");
    config.refuseAllJoinGame = ReadBool(file, "RefuseAllJoinGame");
    config.sendOnEnter = ReadBool(file, "SendOnEnter");

    int width = ReadInt(file, kConfigSection, "ChatDlgW", 250);
    // The screen limit comes after the minimum and so wins over it: on a screen 150 wide the width
    // becomes 150, not 200. A stored 700 becomes 600 on a wide screen and 500 on one 500 wide.
    if (width < kMinWidth)
        width = kMinWidth;
    if (width > screen.screenWidth)
        width = screen.screenWidth;
    if (width > kMaxWidth)
        width = kMaxWidth;
    int height = ReadInt(file, kConfigSection, "ChatDlgH", 400);
    // Height has no fixed maximum; only the screen bounds it from above.
    if (height < kMinHeight)
        height = kMinHeight;
    if (height > screen.screenHeight)
        height = screen.screenHeight;
    // The default puts the right edge at 590, so a width of 250 gives a left of 340.
    int left = ReadInt(file, kConfigSection, "ChatDlgX", 590 - width);
    int top = ReadInt(file, kConfigSection, "ChatDlgY", 80);
    // This must follow the clamps, since the allowed places depend on the final size.
    KeepOnDesktop(screen, width, height, left, top);
    config.friendsWidth = width;
    config.friendsHeight = height;
    config.friendsLeft = left;
    config.friendsTop = top;
}

void WriteConfigSection(ISettingsFile& file, const tagMessengerConfig& config)
{
    WriteBool(file, "RefuseAllAddRequest", config.refuseAllAddRequest);
    WriteBool(file, "NotNotifyFriendPresent", config.notNotifyFriendPresent);
    WriteBool(file, "CloseWndAfterSendChatInfo", config.closeWndAfterSendChatInfo);
    WriteBool(file, "RefuseAllJoinGame", config.refuseAllJoinGame);
    WriteBool(file, "SendOnEnter", config.sendOnEnter);
    WriteWindowPlace(file, config);
}

void WriteWindowPlace(ISettingsFile& file, const tagMessengerConfig& config)
{
    WriteInt(file, "ChatDlgW", config.friendsWidth);
    WriteInt(file, "ChatDlgH", config.friendsHeight);
    WriteInt(file, "ChatDlgX", config.friendsLeft);
    WriteInt(file, "ChatDlgY", config.friendsTop);
}

bool StoreWindowPlace(tagMessengerConfig& config, int left, int top, int width, int height)
{
    // Both coordinates must match; a window at -20000 with another top is stored like any other.
    if (left == kHiddenWindowX && top == kHiddenWindowY)
        return false;
    config.friendsLeft = left;
    config.friendsTop = top;
    config.friendsWidth = width;
    config.friendsHeight = height;
    return true;
}

void KeepOnDesktop(const tagScreenArea& screen, int width, int height, int& left, int& top)
{
    const int visibleWidth = width < kVisibleWidth ? width : kVisibleWidth;
    const int visibleHeight = height < kVisibleHeight ? height : kVisibleHeight;
    // For a width of 250 on a desktop from 0 to 1920, left may run from -210, where the last 40
    // pixels still show, to 1880, where the first 40 do.
    const int minLeft = screen.desktopLeft - (width - visibleWidth);
    const int maxLeft = screen.desktopLeft + screen.desktopWidth - visibleWidth;
    const int maxTop = screen.desktopTop + screen.desktopHeight - visibleHeight;
    if (left > maxLeft)
        left = maxLeft;
    if (left < minLeft)
        left = minLeft;
    if (top > maxTop)
        top = maxTop;
    // Tested last, so it wins on a desktop lower than 25 pixels. Unlike the left edge, the top may
    // not leave the desktop at all, because the caption is there.
    if (top < screen.desktopTop)
        top = screen.desktopTop;
}

tagCharFormat60 ReadInputFormat(ISettingsFile& file, const tagCharFormat60& start)
{
    tagCharFormat60 format = start;
    const std::string face = file.ReadString(kCharFormatSection, "name", "宋体", kConfigValueBytes);
    // Clearing the start format's face first leaves no tail behind a shorter name.
    std::memset(format.szFaceName, 0, sizeof format.szFaceName);
    std::memcpy(format.szFaceName, face.data(), face.size() < 31 ? face.size() : 31);
    format.crTextColor = static_cast<uint32_t>(ReadInt(file, kCharFormatSection, "color", 0));
    // Rich edit heights are in twips, so the default of 210 is 10.5 points.
    format.yHeight = ReadInt(file, kCharFormatSection, "size", 210);
    format.dwEffects = static_cast<uint32_t>(ReadInt(file, kCharFormatSection, "effect", 0));
    format.dwMask |= CHARFORMAT_SIZE | CHARFORMAT_COLOR | CHARFORMAT_FACE | CHARFORMAT_CHARSET;
    // The same constants serve as effect and mask bits. An effect that is off adds no mask bit, so
    // for it the mask stays as the start format had it.
    for (uint32_t bit : {CHARFORMAT_BOLD, CHARFORMAT_ITALIC, CHARFORMAT_UNDERLINE, CHARFORMAT_STRIKEOUT}) {
        if (format.dwEffects & bit)
            format.dwMask |= bit;
    }
    return format;
}
