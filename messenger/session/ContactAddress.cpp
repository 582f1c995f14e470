/*
 * Builds account@host addresses for contacts and tells whether a sender is an account on the
 * session's server or the server itself, with one byte limit for both directions.
 */
#include "ContactAddress.h"

#include "BeginNativeHeaders.h"
#include <gloox/jid.h>
#include "EndNativeHeaders.h"

namespace {

// Folds only ASCII letters, independent of locale; other bytes must match exactly.
bool SameHost(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

bool IsBareAccount(const std::string& account)
{
    if (account.empty())
        return false;
    for (const char c : account) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
        for (const char forbidden : {'"', '&', '\'', '/', ':', '<', '>', '@'})
            if (c == forbidden)
                return false;
    }
    return true;
}

bool ContactJid(const std::string& account, const std::string& serverHost, std::string& jid)
{
    // The 1 counts the '@': a 20-byte host leaves 234 bytes for the account.
    if (!IsBareAccount(account) || account.size() + 1 + serverHost.size() > kMaxJidBytes)
        return false;
    jid = account + "@" + serverHost;
    return true;
}

bool IsServerAccount(const gloox::JID& from, const std::string& serverHost)
{
    // The resource does not count towards the limit.
    return !from.username().empty() && SameHost(from.server(), serverHost) && from.bare().size() <= kMaxJidBytes;
}

bool IsServerHost(const gloox::JID& from, const std::string& serverHost)
{
    // SameHost finds two empty strings equal, so an unset host must be refused here.
    return from.username().empty() && from.resource().empty() && !serverHost.empty() &&
           SameHost(from.server(), serverHost);
}
