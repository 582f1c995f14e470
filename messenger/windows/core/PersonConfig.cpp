/*
 * Reads and writes the per-contact switches through one pair of helpers, which turn away an
 * account that cannot form a key and otherwise join account and suffix into the key's name. The
 * queries first ask whether the file opens, and their answers for a file that does not open
 * differ. The two methods that have to leave a value behind create the file before they write.
 */
#include "PersonConfig.h"

#include "MessengerConfig.h"

namespace {

const char kRefuseSection[] = "RefuseAdd";
const char kRefuseSuffix[] = "_RefuseAdd";
const char kTipSection[] = "PresentTip";
const char kTipSuffix[] = "_PresentTip";

// "TRUE1" passes as well; "true", "TRU" and an empty value do not.
bool BeginsWithTrue(const std::string& value) { return value.compare(0, 4, "TRUE") == 0; }

}  // namespace

bool IsSafeIniKeyAccount(const std::string& account)
{
    if (account.empty())
        return false;
    for (const char c : account) {
        // Unsigned, so that bytes from 0x80 up, as in double-byte names, are not taken for
        // negative values below 0x20.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '=' || c == '[' || c == ']' || c == ';')
            return false;
    }
    return true;
}

std::string CPersonConfig::Read(const char* section, const char* suffix, const std::string& account,
                                const char* fallback)
{
    if (!IsSafeIniKeyAccount(account))
        return fallback;
    return m_file.ReadString(section, (account + suffix).c_str(), fallback, kConfigValueBytes);
}

void CPersonConfig::Write(const char* section, const char* suffix, const std::string& account, const char* value)
{
    if (IsSafeIniKeyAccount(account))
        m_file.WriteString(section, (account + suffix).c_str(), value);
}

bool CPersonConfig::IsRefusedForGood(const std::string& account)
{
    return m_file.OpensForReading() && ReadsAsTrue(Read(kRefuseSection, kRefuseSuffix, account, "FALSE"));
}

void CPersonConfig::RefuseForGood(const std::string& account)
{
    // Checked before the file is touched, so that an unusable account does not leave an empty file
    // behind.
    if (!IsSafeIniKeyAccount(account))
        return;
    if (!m_file.OpensForReading())
        m_file.CreateEmpty();
    Write(kRefuseSection, kRefuseSuffix, account, "TRUE");
}

void CPersonConfig::LiftRefusal(const std::string& account)
{
    if (ReadsAsTrue(Read(kRefuseSection, kRefuseSuffix, account, "FALSE")))
        Write(kRefuseSection, kRefuseSuffix, account, "FALSE");
}

bool CPersonConfig::IsPresenceTipChecked(const std::string& account)
{
    return m_file.OpensForReading() && BeginsWithTrue(Read(kTipSection, kTipSuffix, account, "TRUE"));
}

bool CPersonConfig::IsPresenceTipOn(const std::string& account)
{
    // Without the file the notices are on, although the menu's check mark is off.
    return !m_file.OpensForReading() || BeginsWithTrue(Read(kTipSection, kTipSuffix, account, "TRUE"));
}

void CPersonConfig::TogglePresenceTip(const std::string& account)
{
    if (!IsSafeIniKeyAccount(account))
        return;
    if (!m_file.OpensForReading())
        m_file.CreateEmpty();
    // A missing key reads as "TRUE", so the first toggle writes "FALSE".
    Write(kTipSection, kTipSuffix, account,
          BeginsWithTrue(Read(kTipSection, kTipSuffix, account, "TRUE")) ? "FALSE" : "TRUE");
}
