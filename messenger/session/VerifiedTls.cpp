#include "VerifiedTls.h"

#include <cerrno>
#include <cstring>

#include "BeginNativeHeaders.h"
#include <gloox/tlshandler.h>
#include "EndNativeHeaders.h"

namespace {

// TLS 1.2 and 1.3 only.
const char* const kPriorities = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";

int CertStatus(unsigned int verify)
{
    int status = gloox::CertOk;
    if (verify & GNUTLS_CERT_INVALID)
        status |= gloox::CertInvalid;
    if (verify & GNUTLS_CERT_SIGNER_NOT_FOUND)
        status |= gloox::CertSignerUnknown;
    if (verify & GNUTLS_CERT_REVOKED)
        status |= gloox::CertRevoked;
    if (verify & GNUTLS_CERT_EXPIRED)
        status |= gloox::CertExpired;
    if (verify & GNUTLS_CERT_NOT_ACTIVATED)
        status |= gloox::CertNotActive;
    if (verify & GNUTLS_CERT_UNEXPECTED_OWNER)
        status |= gloox::CertWrongPeer;
    if (verify & GNUTLS_CERT_SIGNER_NOT_CA)
        status |= gloox::CertSignerNotCa;
    if (verify != 0 && status == gloox::CertOk)
        status = gloox::CertInvalid;  // any other failure counts as untrusted
    return status;
}

}  // namespace

CVerifiedTls::CVerifiedTls(gloox::TLSHandler* handler, const std::string& serverHost, const gloox::StringList& caFiles)
    : gloox::TLSBase(handler, serverHost)
{
    gnutls_global_init();
    gnutls_certificate_allocate_credentials(&credentials_);
    setCACerts(caFiles);
    m_valid = credentials_ != nullptr;
}

CVerifiedTls::~CVerifiedTls()
{
    cleanup();
    if (credentials_)
        gnutls_certificate_free_credentials(credentials_);
    gnutls_global_deinit();
}

bool CVerifiedTls::init(const std::string&, const std::string&, const gloox::StringList&) { return m_valid; }

void CVerifiedTls::setCACerts(const gloox::StringList& cacerts)
{
    m_cacerts = cacerts;
    if (!credentials_)
        return;
    for (const std::string& file : cacerts)
        gnutls_certificate_set_x509_trust_file(credentials_, file.c_str(), GNUTLS_X509_FMT_PEM);
}

bool CVerifiedTls::StartSession()
{
    if (session_)
        return true;
    if (!credentials_ || gnutls_init(&session_, GNUTLS_CLIENT) != GNUTLS_E_SUCCESS) {
        session_ = nullptr;
        return false;
    }
    // The system's certificate authorities beside the configured files, read at the first
    // handshake rather than at login: the program's start does not wait for them.
    if (!systemTrustLoaded_) {
        gnutls_certificate_set_x509_system_trust(credentials_);
        systemTrustLoaded_ = true;
    }
    gnutls_priority_set_direct(session_, kPriorities, nullptr);
    gnutls_credentials_set(session_, GNUTLS_CRD_CERTIFICATE, credentials_);
    gnutls_server_name_set(session_, GNUTLS_NAME_DNS, m_server.c_str(), m_server.size());
    gnutls_transport_set_ptr(session_, this);
    gnutls_transport_set_push_function(session_, &CVerifiedTls::Push);
    gnutls_transport_set_pull_function(session_, &CVerifiedTls::Pull);
    // Without it GnuTLS would wait on the transport pointer as if it were a socket.
    gnutls_transport_set_pull_timeout_function(session_, &CVerifiedTls::PullTimeout);
    received_.clear();
    receivedPos_ = 0;
    m_secure = false;
    handshaking_ = true;
    return true;
}

void CVerifiedTls::cleanup()
{
    if (session_) {
        if (m_secure)
            gnutls_bye(session_, GNUTLS_SHUT_WR);
        gnutls_deinit(session_);
        session_ = nullptr;
    }
    m_secure = false;
    handshaking_ = false;
    received_.clear();
    receivedPos_ = 0;
}

bool CVerifiedTls::handshake()
{
    if (!StartSession()) {
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    const int result = gnutls_handshake(session_);
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED)
        return true;
    handshaking_ = false;
    if (result < 0) {
        m_certInfo = gloox::CertInfo();
        m_certInfo.status = gloox::CertInvalid;
        m_certInfo.chain = false;
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    m_secure = true;
    FillCertInfo();
    m_handler->handleHandshakeResult(this, true, m_certInfo);
    return true;
}

void CVerifiedTls::FillCertInfo()
{
    unsigned int verify = 0;
    if (gnutls_certificate_verify_peers3(session_, m_server.c_str(), &verify) < 0)
        verify = GNUTLS_CERT_INVALID;
    m_certInfo = gloox::CertInfo();
    m_certInfo.status = CertStatus(verify);
    m_certInfo.chain = verify == 0;
    m_certInfo.server = m_server;
    m_certInfo.date_from = 0;
    m_certInfo.date_to = 0;
    if (const char* protocol = gnutls_protocol_get_name(gnutls_protocol_get_version(session_)))
        m_certInfo.protocol = protocol;
    if (const char* cipher = gnutls_cipher_get_name(gnutls_cipher_get(session_)))
        m_certInfo.cipher = cipher;
    if (const char* mac = gnutls_mac_get_name(gnutls_mac_get(session_)))
        m_certInfo.mac = mac;
}

bool CVerifiedTls::encrypt(const std::string& data)
{
    if (!m_secure || !session_) {
        handshake();
        return true;
    }
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t result = gnutls_record_send(session_, data.data() + sent, data.size() - sent);
        if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED)
            continue;
        if (result < 0)
            return false;
        sent += static_cast<size_t>(result);
    }
    return true;
}

int CVerifiedTls::decrypt(const std::string& data)
{
    if (receivedPos_ > 0 && receivedPos_ == received_.size()) {
        received_.clear();
        receivedPos_ = 0;
    }
    received_ += data;
    if (!m_secure) {
        if (handshaking_ || !session_)
            handshake();
        if (!m_secure)
            return static_cast<int>(data.size());
    }
    char buffer[8192];
    for (;;) {
        const ssize_t result = gnutls_record_recv(session_, buffer, sizeof buffer);
        if (result > 0) {
            m_handler->handleDecryptedData(this, std::string(buffer, static_cast<size_t>(result)));
            // The data may have ended the stream, and gloox then cleans this object up.
            if (!session_)
                break;
            continue;
        }
        // GnuTLS answers "again" also after a TLS 1.3 session ticket: read on while data is left.
        const bool again = result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED;
        if (again && receivedPos_ < received_.size())
            continue;
        break;  // waiting for more data, closed, or an error the stream will report
    }
    return static_cast<int>(data.size());
}

ssize_t CVerifiedTls::Push(gnutls_transport_ptr_t self, const void* data, size_t size)
{
    auto* tls = static_cast<CVerifiedTls*>(self);
    tls->m_handler->handleEncryptedData(tls, std::string(static_cast<const char*>(data), size));
    return static_cast<ssize_t>(size);
}

int CVerifiedTls::PullTimeout(gnutls_transport_ptr_t self, unsigned int)
{
    auto* tls = static_cast<CVerifiedTls*>(self);
    return tls->received_.size() > tls->receivedPos_ ? 1 : 0;
}

ssize_t CVerifiedTls::Pull(gnutls_transport_ptr_t self, void* data, size_t size)
{
    auto* tls = static_cast<CVerifiedTls*>(self);
    const size_t available = tls->received_.size() - tls->receivedPos_;
    if (available == 0) {
        gnutls_transport_set_errno(tls->session_, EAGAIN);
        return -1;
    }
    const size_t taken = available < size ? available : size;
    std::memcpy(data, tls->received_.data() + tls->receivedPos_, taken);
    tls->receivedPos_ += taken;
    return static_cast<ssize_t>(taken);
}
