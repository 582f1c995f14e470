#pragma once

// The voice-language setting in "ZUNO\ZUNO.ini": section "ALLOWMANDARIN", key "bAllowMandarin".
// Mandarin voices are on unless the value read is exactly "0".

#include <string>

#include "SettingsFile.h"

extern const char kTileSettingsFile[];  // "ZUNO\ZUNO.ini", relative to the current folder
extern const char kMandarinSection[];
extern const char kMandarinKey[];

bool IsMandarinValue(const std::string& value);
bool ReadMandarinSetting(ISettingsFile& profile);
bool WriteMandarinSetting(ISettingsFile& profile, bool mandarin);
