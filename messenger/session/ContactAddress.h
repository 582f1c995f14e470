// How the session names contacts and which senders it listens to.
#pragma once
#include <string>

namespace gloox {
class JID;
}

const size_t kMaxJidBytes = 255;

// account@host; false (and nothing built) when the text would be longer than 255 bytes or the
// account is empty: such a contact is never addressed, rather than addressed under a cut name.
bool ContactJid(const std::string& account, const std::string& serverHost, std::string& jid);

// An account of the lobby's server host (user part present).
bool IsServerAccount(const gloox::JID& from, const std::string& serverHost);
// The bare server host itself (no user part, no resource).
bool IsServerHost(const gloox::JID& from, const std::string& serverHost);
