// personconfig.ini of the account through the platform's private-profile calls.
#pragma once
#include "PersonConfig.h"
#include "ProfileFile.h"

// Carries out the IPersonConfigFile calls by handing each one unchanged to a CProfileFile member
// it owns, so buffer sizes, fallbacks and failures are that object's to deal with; SetPath should
// name the file before anything is read or written.
class CPersonConfigFile : public IPersonConfigFile
{
public:
    void SetPath(std::string path) { m_file.SetPath(std::move(path)); }
    const std::string& Path() const { return m_file.Path(); }

    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override
    {
        return m_file.ReadString(section, key, fallback, bufferBytes);
    }
    bool WriteString(const char* section, const char* key, const char* value) override
    {
        return m_file.WriteString(section, key, value);
    }
    bool OpensForReading() override { return m_file.OpensForReading(); }
    bool CreateEmpty() override { return m_file.CreateEmpty(); }

private:
    CProfileFile m_file;
};
