// How the session names contacts and which senders it listens to.
#pragma once
#include <string>

namespace gloox {
class JID;
}

const size_t kMaxJidBytes = 255;

// A bare account name: not empty, and no character that an address does not allow in its user
// part (white space and control characters, '"', '&', '\'', '/', ':', '<', '>' and '@').
bool IsBareAccount(const std::string& account);

// account@host; false (and nothing built) when the account is no bare account name or the text
// would be longer than 255 bytes: such a contact is never addressed, rather than addressed
// under a cut or a different name.
bool ContactJid(const std::string& account, const std::string& serverHost, std::string& jid);

// An account of the lobby's server host (user part present) whose bare address the session
// could address back: at most 255 bytes. Anything from a longer address is ignored.
bool IsServerAccount(const gloox::JID& from, const std::string& serverHost);
// The bare server host itself (no user part, no resource).
bool IsServerHost(const gloox::JID& from, const std::string& serverHost);
