// An INI file through the platform's private-profile calls on one path, and two checks of the
// file itself.
#pragma once
#include <string>

#include "SettingsFile.h"

class CProfileFile : public ISettingsFile
{
public:
    CProfileFile() = default;
    explicit CProfileFile(std::string path) : m_path(std::move(path)) {}
    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& Path() const { return m_path; }
    bool HasPath() const { return !m_path.empty(); }

    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override;
    bool WriteString(const char* section, const char* key, const char* value) override;

    bool OpensForReading() const;
    // Creates the file empty when it does not exist yet; false when it cannot be created.
    bool CreateEmpty() const;

private:
    std::string m_path;
};
