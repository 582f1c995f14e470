#include "GuardedClient.h"

#include "BeginNativeHeaders.h"
#include <gloox/compressionbase.h>
#include <gloox/tlsbase.h>
#include "EndNativeHeaders.h"

CGuardedClient::CGuardedClient(const gloox::JID& jid, const std::string& password, int port)
    : gloox::Client(jid, password, port)
{}

void CGuardedClient::handleConnect(const gloox::ConnectionBase* connection)
{
    m_guard.Reset();
    gloox::Client::handleConnect(connection);
}

// Before TLS (and compression) the bytes go straight to the parser; after it they come back
// decrypted through handleDecryptedData.
void CGuardedClient::handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data)
{
    const bool plain = !(m_encryption && m_encryptionActive) && !(m_compression && m_compressionActive);
    if (plain && !Admit(data))
        return;
    gloox::Client::handleReceivedData(connection, data);
}

void CGuardedClient::handleDecryptedData(const gloox::TLSBase* base, const std::string& data)
{
    if (!(m_compression && m_compressionActive) && !Admit(data))
        return;
    gloox::Client::handleDecryptedData(base, data);
}

void CGuardedClient::handleDecompressedData(const std::string& data)
{
    if (!Admit(data))
        return;
    gloox::Client::handleDecompressedData(data);
}

bool CGuardedClient::Admit(const std::string& data)
{
    if (m_guard.Tripped())
        return false;
    if (m_guard.Feed(data))
        return true;
    // As gloox does on a parse error: a stream error, then the connection closes, which the
    // listeners hear as a disconnect.
    send("<stream:error><policy-violation xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>");
    disconnect();
    return false;
}
