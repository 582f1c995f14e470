// An INI file read and written key by key: the platform's private-profile calls behind it in the
// programs (CProfileFile), a map in the tests.
#pragma once
#include <string>

class ISettingsFile
{
public:
    // The value, or fallback when the key or the file is missing; at most bufferBytes - 1 bytes
    // come back, as with a fixed read buffer.
    virtual std::string ReadString(const char* section, const char* key, const char* fallback,
                                   unsigned bufferBytes) = 0;
    virtual bool WriteString(const char* section, const char* key, const char* value) = 0;

protected:
    ~ISettingsFile() = default;
};
