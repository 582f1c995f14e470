#pragma once

// The voice-language setting in "ZUNO\ZUNO.ini": section "ALLOWMANDARIN", key "bAllowMandarin".
// Mandarin voices are on unless the value read is exactly "0".

#include <string>

// An INI file read and written key by key.
class ITileProfile
{
public:
    // The value, or fallback when the key or the file is missing. At most bufferBytes - 1
    // characters come back, as with a fixed read buffer.
    virtual std::string ReadString(const char* section, const char* key, const char* fallback,
                                   unsigned bufferBytes) = 0;
    virtual bool WriteString(const char* section, const char* key, const char* value) = 0;

protected:
    ~ITileProfile() = default;
};

extern const char kTileSettingsFile[];  // "ZUNO\ZUNO.ini", relative to the current folder
extern const char kMandarinSection[];
extern const char kMandarinKey[];

bool IsMandarinValue(const std::string& value);
bool ReadMandarinSetting(ITileProfile& profile);
bool WriteMandarinSetting(ITileProfile& profile, bool mandarin);
