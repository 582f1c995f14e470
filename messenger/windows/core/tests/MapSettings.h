// An INI file as a map, for the window-free cores' tests: what was written, key by key, and the
// platform's cut of a value to its read buffer.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "SettingsFile.h"

class CMapSettings : public ISettingsFile
{
public:
    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override
    {
        const auto found = values.find(std::string(section) + "/" + key);
        const std::string value = found == values.end() ? fallback : found->second;
        return value.substr(0, bufferBytes - 1);
    }
    bool WriteString(const char* section, const char* key, const char* value) override
    {
        values[std::string(section) + "/" + key] = value;
        writes.push_back(key);
        return true;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
};
