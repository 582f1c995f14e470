// personconfig.ini: the per-contact switches, section [RefuseAdd] key "<account>_RefuseAdd"
// (requests refused for good) and section [PresentTip] key "<account>_PresentTip" (online and
// offline notices). A key is built only from an account that is safe as an INI key: for any
// other account the switch reads as its default and is never written.
#pragma once
#include <string>

#include "SettingsFile.h"

// The file itself as well as its keys.
class IPersonConfigFile : public ISettingsFile
{
public:
    virtual bool OpensForReading() = 0;
    // Creates the file empty when it does not exist yet; false when it cannot be created.
    virtual bool CreateEmpty() = 0;

protected:
    ~IPersonConfigFile() = default;
};

// Not empty, and no '=', '[', ']', ';' or control character, any of which would make the key
// name another key or section (or none).
bool IsSafeIniKeyAccount(const std::string& account);

class CPersonConfig
{
public:
    explicit CPersonConfig(IPersonConfigFile& file) : m_file(file) {}

    // The file opens and the account's [RefuseAdd] key reads as anything but "FALSE" (default "FALSE").
    bool IsRefusedForGood(const std::string& account);
    // Writes "TRUE", making the file first when it does not open.
    void RefuseForGood(const std::string& account);
    // Writes "FALSE" when the account is refused for good.
    void LiftRefusal(const std::string& account);

    // The contact menu's check mark: only when the file opens, the key (default "TRUE") begins with "TRUE".
    bool IsPresenceTipChecked(const std::string& account);
    // Whether a presence notice may be shown: unless the file opens and the key does not begin with "TRUE".
    bool IsPresenceTipOn(const std::string& account);
    // Makes sure the file exists, then writes "FALSE" when the key begins with "TRUE", else "TRUE".
    void TogglePresenceTip(const std::string& account);

private:
    std::string Read(const char* section, const char* suffix, const std::string& account, const char* fallback);
    void Write(const char* section, const char* suffix, const std::string& account, const char* value);

    IPersonConfigFile& m_file;
};
