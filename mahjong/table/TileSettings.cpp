#include "TileSettings.h"

const char kTileSettingsFile[] = "ZUNO\\ZUNO.ini";
const char kMandarinSection[] = "ALLOWMANDARIN";
const char kMandarinKey[] = "bAllowMandarin";

namespace {
// The setting is read into four bytes: three characters and the terminator.
constexpr unsigned kMandarinBuffer = 4;
}  // namespace

bool IsMandarinValue(const std::string& value) { return value != "0"; }

bool ReadMandarinSetting(ISettingsFile& profile)
{
    return IsMandarinValue(profile.ReadString(kMandarinSection, kMandarinKey, "1", kMandarinBuffer));
}

bool WriteMandarinSetting(ISettingsFile& profile, bool mandarin)
{
    return profile.WriteString(kMandarinSection, kMandarinKey, mandarin ? "1" : "0");
}
