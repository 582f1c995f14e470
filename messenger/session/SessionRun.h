// One gloox client and what the session thread shares with the session object: the client
// lock, the stop and running marks, and the listener calls. The session and its thread each
// hold the object; the thread reaches the session only through this object's listener calls,
// and those stop at Detach, so a thread that the session gave up on runs on with its own client
// and ends without touching the session.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "BeginNativeHeaders.h"
#include <gloox/connectionlistener.h>
#include <gloox/iqhandler.h>
#include <gloox/messagehandler.h>
#include <gloox/presencehandler.h>
#include <gloox/subscriptionhandler.h>
#include "EndNativeHeaders.h"

class CDararOrivadAriVID;
class CGuardedClient;

class CSessionRun : public gloox::ConnectionListener,
                    public gloox::MessageHandler,
                    public gloox::IqHandler,
                    public gloox::PresenceHandler,
                    public gloox::SubscriptionHandler
{
public:
    using ClientLock = std::unique_lock<std::recursive_timed_mutex>;

    explicit CSessionRun(CDararOrivadAriVID& session);
    ~CSessionRun() override;
    CSessionRun(const CSessionRun&) = delete;
    CSessionRun& operator=(const CSessionRun&) = delete;

    // The client, registered with this object as its listener.
    void SetClient(std::unique_ptr<CGuardedClient> client);
    CGuardedClient& Client() { return *m_client; }
    // Held around every use of the client, on both threads.
    std::recursive_timed_mutex& Lock() { return m_lock; }

    // The session thread's work: connect, receive until the connection ends or a stop is asked
    // for, disconnect, and make sure the session heard of the disconnect. 1 when it connected.
    DWORD Run();
    // Marked before the thread is created (which also forgets an earlier stop); cleared when
    // Run ends.
    void MarkRunning(bool running)
    {
        m_stopRequested = false;
        m_running = running;
        m_hasRun = m_hasRun || running;
    }
    bool IsRunning() const { return m_running; }
    // Whether a thread has been started on this client (the next connection takes a new one).
    bool HasRun() const { return m_hasRun; }
    void RequestStop() { m_stopRequested = true; }
    // No listener call reaches the session any more.
    void Detach() { m_session = nullptr; }

    // The login (from the connection to the roster answer) counts as failed when it has not
    // finished this long after the connection was made.
    void SetLoginTimeLimit(DWORD milliseconds) { m_loginTimeLimit = milliseconds; }
    void LoginFinished() { m_loginDeadline = 0; }

private:
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;
    void handleMessage(const gloox::Message& message, gloox::MessageSession* session) override;
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;
    void handlePresence(const gloox::Presence& presence) override;
    void handleSubscription(const gloox::Subscription& subscription) override;

    // Runs one listener call on the session while it is attached and no call has failed; an
    // exception that escapes the session marks the connection as lost.
    template <class Call>
    void Forward(Call&& call);
    void ReceiveLoop();
    bool LoginOverdue() const;
    // The disconnect notice; it reaches an attached session even after a failed call.
    void NotifyDisconnect(gloox::ConnectionError error);

    std::atomic<CDararOrivadAriVID*> m_session;
    std::recursive_timed_mutex m_lock;
    std::unique_ptr<CGuardedClient> m_client;
    std::atomic<bool> m_running{false};
    bool m_hasRun = false;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_callbackFailed{false};
    std::atomic<bool> m_disconnectHeard{false};
    std::atomic<DWORD> m_loginTimeLimit{30000};
    std::atomic<uint64_t> m_loginDeadline{0};
};
