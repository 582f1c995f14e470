// The session's gloox client: every incoming byte passes the stanza guard before gloox's parser
// sees it, the plain bytes before TLS as well as the decrypted ones after it. A stanza that goes
// too deep or grows too long ends the connection like any lost connection.
#pragma once
#include <string>

#include "BeginNativeHeaders.h"
#include <gloox/client.h>
#include "EndNativeHeaders.h"

#include "StanzaGuard.h"

class CGuardedClient : public gloox::Client
{
public:
    CGuardedClient(const gloox::JID& jid, const std::string& password, int port);

    // Whether the last connection was closed by the guard.
    bool WasStopped() const { return m_guard.Tripped(); }

    void handleConnect(const gloox::ConnectionBase* connection) override;
    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleDecompressedData(const std::string& data) override;

private:
    // False, after closing the stream, when the bytes must not reach the parser.
    bool Admit(const std::string& data);

    CStanzaGuard m_guard;
};
