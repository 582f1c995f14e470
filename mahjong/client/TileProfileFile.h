// The settings file read and written key by key with the Win32 profile calls.
#pragma once

#include "TileSettings.h"

class CTileProfileFile : public ITileProfile
{
public:
    explicit CTileProfileFile(const char* path) : m_path(path) {}

    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override;
    bool WriteString(const char* section, const char* key, const char* value) override;

private:
    const char* m_path;
};
