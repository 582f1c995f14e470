/*
 * Runs the client side of a TLS connection over GnuTLS without owning a socket: all bytes move
 * through callbacks and a string buffer. decrypt() appends what the network delivered, Pull feeds
 * it to GnuTLS, and the plaintext goes to the handler; encrypt() hands plaintext to GnuTLS, whose
 * records leave through Push and the same handler. The handshake advances by repeated handshake()
 * calls as bytes arrive, and its end is reported to the handler with the certificate's status.
 * Credentials live as long as the object, while cleanup() ends one session so that a later
 * handshake can start another.
 */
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
    // Keeps a failure bit without a gloox counterpart from passing as CertOk: if only an unmapped
    // bit is set, the status is still 0 here and becomes CertInvalid.
    if (verify != 0 && status == gloox::CertOk)
        status = gloox::CertInvalid;  // any other failure counts as untrusted
    return status;
}

}  // namespace

CVerifiedTls::CVerifiedTls(gloox::TLSHandler* handler, const std::string& serverHost, const gloox::StringList& caFiles)
    : gloox::TLSBase(handler, serverHost)
{
    gnutls_global_init();
    gnutls_certificate_allocate_credentials(&m_credentials);
    setCACerts(caFiles);
    m_valid = m_credentials != nullptr;
}

CVerifiedTls::~CVerifiedTls()
{
    // The session goes before the credentials it refers to. Closing an established session still
    // sends through the handler, so the handler must outlive this object or an earlier cleanup().
    cleanup();
    if (m_credentials)
        gnutls_certificate_free_credentials(m_credentials);
    gnutls_global_deinit();
}

bool CVerifiedTls::init(const std::string&, const std::string&, const gloox::StringList&) { return m_valid; }

void CVerifiedTls::setCACerts(const gloox::StringList& cacerts)
{
    m_cacerts = cacerts;
    if (!m_credentials)
        return;
    for (const std::string& file : cacerts)
        gnutls_certificate_set_x509_trust_file(m_credentials, file.c_str(), GNUTLS_X509_FMT_PEM);
}

bool CVerifiedTls::StartSession()
{
    // handshake() comes through here on each round, so a session in progress must be kept, not
    // restarted.
    if (m_session)
        return true;
    if (!m_credentials || gnutls_init(&m_session, GNUTLS_CLIENT) != GNUTLS_E_SUCCESS) {
        m_session = nullptr;
        return false;
    }
    // The system's certificate authorities beside the configured files, read at the first
    // handshake rather than at login: the program's start does not wait for them.
    if (!m_systemTrustLoaded) {
        gnutls_certificate_set_x509_system_trust(m_credentials);
        m_systemTrustLoaded = true;
    }
    gnutls_priority_set_direct(m_session, kPriorities, nullptr);
    gnutls_credentials_set(m_session, GNUTLS_CRD_CERTIFICATE, m_credentials);
    gnutls_server_name_set(m_session, GNUTLS_NAME_DNS, m_server.c_str(), m_server.size());
    gnutls_transport_set_ptr(m_session, this);
    gnutls_transport_set_push_function(m_session, &CVerifiedTls::Push);
    gnutls_transport_set_pull_function(m_session, &CVerifiedTls::Pull);
    // Without it GnuTLS would wait on the transport pointer as if it were a socket.
    gnutls_transport_set_pull_timeout_function(m_session, &CVerifiedTls::PullTimeout);
    // Bytes left from an earlier session would be read as the start of this one.
    m_received.clear();
    m_receivedPos = 0;
    m_secure = false;
    m_handshaking = true;
    return true;
}

void CVerifiedTls::cleanup()
{
    if (m_session) {
        // Only an established session sends a closing alert. GNUTLS_SHUT_WR does not wait for the
        // peer's alert, which could not arrive during this call because input comes only through
        // decrypt().
        if (m_secure)
            gnutls_bye(m_session, GNUTLS_SHUT_WR);
        gnutls_deinit(m_session);
        m_session = nullptr;
    }
    m_secure = false;
    m_handshaking = false;
    m_received.clear();
    m_receivedPos = 0;
}

bool CVerifiedTls::handshake()
{
    if (!StartSession()) {
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    const int result = gnutls_handshake(m_session);
    // The server's next bytes are not here yet. True means "still going": m_handshaking stays set,
    // so the next decrypt() continues the handshake.
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED)
        return true;
    m_handshaking = false;
    if (result < 0) {
        m_certInfo = gloox::CertInfo();
        m_certInfo.status = gloox::CertInvalid;
        m_certInfo.chain = false;
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    // True tells the handler only that the handshake finished. Whether the certificate is
    // acceptable stands in m_certInfo.status, so it must be filled before the call and the handler
    // has to look at it.
    m_secure = true;
    FillCertInfo();
    m_handler->handleHandshakeResult(this, true, m_certInfo);
    return true;
}

void CVerifiedTls::FillCertInfo()
{
    unsigned int verify = 0;
    // A negative result means the check itself could not be done, while a failed check returns
    // success with bits in verify. Both must end as untrusted, hence the substitute bit; only
    // verify == 0 yields CertOk and chain = true.
    if (gnutls_certificate_verify_peers3(m_session, m_server.c_str(), &verify) < 0)
        verify = GNUTLS_CERT_INVALID;
    m_certInfo = gloox::CertInfo();
    m_certInfo.status = CertStatus(verify);
    m_certInfo.chain = verify == 0;
    m_certInfo.server = m_server;
    m_certInfo.date_from = 0;
    m_certInfo.date_to = 0;
    if (const char* protocol = gnutls_protocol_get_name(gnutls_protocol_get_version(m_session)))
        m_certInfo.protocol = protocol;
    if (const char* cipher = gnutls_cipher_get_name(gnutls_cipher_get(m_session)))
        m_certInfo.cipher = cipher;
    if (const char* mac = gnutls_mac_get_name(gnutls_mac_get(m_session)))
        m_certInfo.mac = mac;
}

bool CVerifiedTls::encrypt(const std::string& data)
{
    if (!m_secure || !m_session) {
        handshake();
        return true;
    }
    size_t sent = 0;
    // One call may take only part of the data, as a TLS record holds at most 16384 bytes: 40000
    // bytes can go as 16384, 16384 and 7232.
    while (sent < data.size()) {
        const ssize_t result = gnutls_record_send(m_session, data.data() + sent, data.size() - sent);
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
    // The buffer is dropped only once fully read; otherwise new bytes go behind the unread ones
    // and m_receivedPos stays valid.
    if (m_receivedPos > 0 && m_receivedPos == m_received.size()) {
        m_received.clear();
        m_receivedPos = 0;
    }
    m_received += data;
    if (!m_secure) {
        // After a failed handshake the session still exists with m_handshaking false, so later
        // input does not retry it. When the handshake completes here, control goes on to the read
        // loop, since the same input may already hold application data.
        if (m_handshaking || !m_session)
            handshake();
        if (!m_secure)
            return static_cast<int>(data.size());
    }
    // Longer records come out in pieces: 10000 bytes of plaintext reach the handler as 8192 and
    // then 1808.
    char buffer[8192];
    for (;;) {
        const ssize_t result = gnutls_record_recv(m_session, buffer, sizeof buffer);
        if (result > 0) {
            m_handler->handleDecryptedData(this, std::string(buffer, static_cast<size_t>(result)));
            // The data may have ended the stream, and gloox then cleans this object up.
            if (!m_session)
                break;
            continue;
        }
        // GnuTLS answers "again" also after a TLS 1.3 session ticket: read on while data is left.
        const bool again = result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED;
        if (again && m_receivedPos < m_received.size())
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
    return tls->m_received.size() > tls->m_receivedPos ? 1 : 0;
}

ssize_t CVerifiedTls::Pull(gnutls_transport_ptr_t self, void* data, size_t size)
{
    auto* tls = static_cast<CVerifiedTls*>(self);
    const size_t available = tls->m_received.size() - tls->m_receivedPos;
    if (available == 0) {
        // GnuTLS turns this errno into GNUTLS_E_AGAIN, which the callers take as "wait for input"
        // and not as a broken connection.
        gnutls_transport_set_errno(tls->m_session, EAGAIN);
        return -1;
    }
    // A short read is allowed: with 3 bytes buffered and 5 wanted, 3 are given and the next call
    // reports EAGAIN.
    const size_t taken = available < size ? available : size;
    std::memcpy(data, tls->m_received.data() + tls->m_receivedPos, taken);
    tls->m_receivedPos += taken;
    return static_cast<ssize_t>(taken);
}
