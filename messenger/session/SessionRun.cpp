#include "SessionRun.h"

#include <poll.h>

#include "BeginNativeHeaders.h"
#include <gloox/connectiontcpbase.h>
#include "EndNativeHeaders.h"

#include "DararOrivadAriVID.h"
#include "GuardedClient.h"

namespace {

const int kReceiveWaitMs = 100;

// Waits until the socket has data or the time is up, without holding any lock.
void WaitReadable(int socket, int milliseconds)
{
    if (socket < 0) {
        Sleep(static_cast<DWORD>(milliseconds));
        return;
    }
    // gloox's socket is a native one: poll() it directly (winsock's select would not know it).
    pollfd readable{};
    readable.fd = socket;
    readable.events = POLLIN;
    poll(&readable, 1, milliseconds);
}

}  // namespace

CSessionRun::CSessionRun(CDararOrivadAriVID& session) : m_session(&session) {}

CSessionRun::~CSessionRun()
{
    // The client calls its listeners while it goes: while this object is still whole.
    m_client.reset();
}

void CSessionRun::SetClient(std::unique_ptr<CGuardedClient> client)
{
    m_client = std::move(client);
    m_client->registerConnectionListener(this);
    m_client->registerMessageHandler(this);
    m_client->registerPresenceHandler(this);
    m_client->registerSubscriptionHandler(this);
}

DWORD CSessionRun::Run()
{
    bool connecting = false;
    m_callbackFailed = false;
    m_disconnectHeard = false;
    try {
        {
            ClientLock hold(m_lock);
            // No initial presence from gloox: the own presence goes out once the roster is read,
            // so no contact's presence arrives before the table that classifies it.
            m_client->presence().setPresence(gloox::Presence::Unavailable);
            m_client->presence().resetStatus();
            if (!m_stopRequested)
                connecting = m_client->connect(false);
        }
        if (connecting) {
            m_loginDeadline = GetTickCount64() + m_loginTimeLimit;
            ReceiveLoop();
        }
    } catch (...) {
        // An exception from inside gloox ends the connection like a failed callback.
    }
    try {
        ClientLock hold(m_lock);
        m_client->disconnect();
    } catch (...) {
    }
    // gloox reports no disconnect for a connection it never had, nor when the loop left it.
    if (!m_disconnectHeard)
        NotifyDisconnect(gloox::ConnIoError);
    m_loginDeadline = 0;
    m_running = false;
    return connecting ? 1 : 0;
}

// Each step waits at most 100 ms for data outside the lock and then reads under it, so a
// send from the user-interface thread never waits long and a stop is seen in time.
void CSessionRun::ReceiveLoop()
{
    while (!m_stopRequested && !m_callbackFailed) {
        int socket = -1;
        {
            ClientLock hold(m_lock);
            if (auto* tcp = dynamic_cast<gloox::ConnectionTCPBase*>(m_client->connectionImpl()))
                socket = tcp->socket();
        }
        WaitReadable(socket, kReceiveWaitMs);
        if (m_stopRequested)
            break;
        ClientLock hold(m_lock);
        if (LoginOverdue())
            break;
        if (m_client->recv(0) != gloox::ConnNoError)
            break;
    }
}

bool CSessionRun::LoginOverdue() const
{
    const uint64_t deadline = m_loginDeadline;
    return deadline != 0 && GetTickCount64() >= deadline;
}

template <class Call>
void CSessionRun::Forward(Call&& call)
{
    CDararOrivadAriVID* session = m_session;
    if (!session || m_callbackFailed)
        return;
    try {
        call(*session);
    } catch (...) {
        // Already logged by the session's catch-all; the receive loop ends the connection.
        m_callbackFailed = true;
    }
}

void CSessionRun::NotifyDisconnect(gloox::ConnectionError error)
{
    m_disconnectHeard = true;
    CDararOrivadAriVID* session = m_session;
    if (!session)
        return;
    try {
        static_cast<gloox::ConnectionListener*>(session)->onDisconnect(error);
    } catch (...) {
        m_callbackFailed = true;
    }
}

// ---- the listener calls, handed on to the session -----------------------------------------

void CSessionRun::onConnect()
{
    Forward([](CDararOrivadAriVID& session) { static_cast<gloox::ConnectionListener&>(session).onConnect(); });
}

void CSessionRun::onDisconnect(gloox::ConnectionError error) { NotifyDisconnect(error); }

bool CSessionRun::onTLSConnect(const gloox::CertInfo& info)
{
    bool accepted = false;
    Forward([&](CDararOrivadAriVID& session) {
        accepted = static_cast<gloox::ConnectionListener&>(session).onTLSConnect(info);
    });
    return accepted;
}

void CSessionRun::handleMessage(const gloox::Message& message, gloox::MessageSession* messageSession)
{
    Forward([&](CDararOrivadAriVID& session) {
        static_cast<gloox::MessageHandler&>(session).handleMessage(message, messageSession);
    });
}

bool CSessionRun::handleIq(const gloox::IQ& iq)
{
    bool handled = false;
    Forward([&](CDararOrivadAriVID& session) { handled = static_cast<gloox::IqHandler&>(session).handleIq(iq); });
    return handled;
}

void CSessionRun::handleIqID(const gloox::IQ& iq, int context)
{
    Forward([&](CDararOrivadAriVID& session) { static_cast<gloox::IqHandler&>(session).handleIqID(iq, context); });
}

void CSessionRun::handlePresence(const gloox::Presence& presence)
{
    Forward(
        [&](CDararOrivadAriVID& session) { static_cast<gloox::PresenceHandler&>(session).handlePresence(presence); });
}

void CSessionRun::handleSubscription(const gloox::Subscription& subscription)
{
    Forward([&](CDararOrivadAriVID& session) {
        static_cast<gloox::SubscriptionHandler&>(session).handleSubscription(subscription);
    });
}
