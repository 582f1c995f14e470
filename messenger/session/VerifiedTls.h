// TLS for the gloox client over GnuTLS with a real server check. gloox 1.0.24's own GnuTLS
// client never checks the chain against the CA list it is given (it always reports the signer
// unknown), so the session brings its own: TLS 1.2 or later, the chain verified against the
// system's certificate authorities and the configured CA files, and the certificate's name
// matched against the server host.
#pragma once
#include <string>

#include "BeginNativeHeaders.h"
#include <gloox/tlsbase.h>
#include <gnutls/gnutls.h>
#include "EndNativeHeaders.h"

class CVerifiedTls : public gloox::TLSBase
{
public:
    CVerifiedTls(gloox::TLSHandler* handler, const std::string& serverHost, const gloox::StringList& caFiles);
    ~CVerifiedTls() override;

    bool init(const std::string& clientKey, const std::string& clientCerts, const gloox::StringList& cacerts) override;
    bool encrypt(const std::string& data) override;
    int decrypt(const std::string& data) override;
    void cleanup() override;
    bool handshake() override;
    void setCACerts(const gloox::StringList& cacerts) override;
    void setClientCert(const std::string&, const std::string&) override {}

private:
    bool StartSession();
    void FillCertInfo();
    static ssize_t Push(gnutls_transport_ptr_t self, const void* data, size_t size);
    static ssize_t Pull(gnutls_transport_ptr_t self, void* data, size_t size);
    static int PullTimeout(gnutls_transport_ptr_t self, unsigned int milliseconds);

    gnutls_certificate_credentials_t m_credentials = nullptr;
    gnutls_session_t m_session = nullptr;
    std::string m_received;
    size_t m_receivedPos = 0;
    bool m_handshaking = false;
    bool m_systemTrustLoaded = false;
};
