// The messenger's one XMPP session over gloox. The windows call its operations on the
// user-interface thread; its own thread runs gloox's receive loop and every gloox callback,
// which touch no window and hand everything over as events in the queue. One lock guards the
// gloox client and the roster on both threads; no operation waits for it longer than a few
// seconds, and an operation that could not send returns false, as when not connected.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BeginNativeHeaders.h"
#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/iqhandler.h>
#include <gloox/messagehandler.h>
#include <gloox/presencehandler.h>
#include <gloox/subscriptionhandler.h>
#include "EndNativeHeaders.h"

#include "FriendRoster.h"
#include "RosterWire.h"
#include "SdkEventQueue.h"

class CGuardedClient;
class CSessionRun;

class CDararOrivadAriVID : public gloox::ConnectionListener,
                           public gloox::MessageHandler,
                           public gloox::IqHandler,
                           public gloox::PresenceHandler,
                           public gloox::SubscriptionHandler,
                           private IRosterWire
{
public:
    CDararOrivadAriVID();
    ~CDararOrivadAriVID() override;
    CDararOrivadAriVID(const CDararOrivadAriVID&) = delete;
    CDararOrivadAriVID& operator=(const CDararOrivadAriVID&) = delete;

    // The CA certificate files a deployment trusts beside the system's; handed to the client by Login.
    void SetCACertFiles(const std::vector<std::string>& files) { m_caCertFiles = files; }
    // How long the login may take from the connection to the roster answer (30 s unless set);
    // taken by the next Login.
    void SetLoginTimeLimit(DWORD milliseconds) { m_loginTimeLimit = milliseconds; }

    // How long an operation waits for the client lock before it gives up.
    static const DWORD kLockWaitMs = 3000;

    bool Login(int32_t lobbyState, int32_t seatState, uint16_t gameId, uint16_t roomId, const std::string& account,
               const std::string& password, const std::string& nickname, const std::string& genderText, int32_t userId,
               int32_t faceId, int32_t experience, const std::string& serverHost, int port);
    bool StartSession();
    void StopSession();
    void ReleaseClient();

    // The operations below return false when they did nothing: not connected, an account that
    // is no bare account name (empty, too long for a Jabber ID, or holding '@', '/' or another
    // character no address allows there), or the client lock not free within kLockWaitMs.
    // True means they were carried out (which sends nothing where the contact needs nothing).
    bool SendOwnPresence(const std::string& nickname, int32_t userId, int32_t faceId, int32_t experience,
                         uint16_t gameId, uint16_t roomId);
    bool UpdateOwnInfo(int32_t lobbyState, int32_t seatState, const std::string& nickname, int32_t userId,
                       int32_t faceId, int32_t experience, uint16_t gameId, uint16_t roomId);

    bool SendChat(const std::string& peerAccount, const std::string& body);
    bool SendGameNotice(const std::string& peerAccount, const std::string& inviterNickname, int32_t userId,
                        int32_t seatHint, uint16_t gameId, uint16_t roomId);
    bool FetchVCard(const std::string& account);

    bool AddFriend(const std::string& account, const std::string& requestText, const std::string& nickname,
                   int32_t userId, int32_t experience, int32_t faceId, const std::string& genderText);
    bool AcceptFriendRequest(const std::string& account);
    bool RemoveFriend(const std::string& account);
    bool UnsubscribeFriend(const std::string& account, const std::string& listName);
    bool RenameFriend(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                      int32_t faceId, const std::string& genderText);
    bool MoveToBlacklist(const std::string& account);

    bool IsSessionThreadRunning() const;
    SdkEventQueue& Events() { return m_events; }

    // The own profile as the lobby last handed it over; the windows read these directly.
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    std::string account;
    std::string nickname;
    std::string genderText;
    int32_t userId = 0;
    int32_t faceId = 0;
    int32_t experience = 0;
    int32_t lobbyState = 0;
    int32_t seatState = -1;
    std::atomic<uint32_t> connectTick{0};
    std::string serverHost;
    std::atomic<bool> connected{false};
    std::atomic<bool> initialised{false};

protected:
    // gloox callbacks, all on the session thread except onDisconnect (see StopSession). They
    // arrive through the session's CSessionRun; a test may override one to make it fail.
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;
    void handleMessage(const gloox::Message& message, gloox::MessageSession* session) override;
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;
    void handlePresence(const gloox::Presence& presence) override;
    void handleSubscription(const gloox::Subscription& subscription) override;

private:
    // IRosterWire over the client.
    void SendRosterItem(const std::string& bareJid, const std::string& name,
                        const std::vector<std::string>& groups) override;
    void SendRosterRemove(const std::string& bareJid, const std::string& subscription) override;
    void SendSubscription(const std::string& bareJid, IRosterWire::Presence type, const std::string& status) override;

    void NewRun();
    static DWORD WINAPI SessionThread(LPVOID run);
    void FinishLogin();
    bool SendStoredPresence();
    tagOwnProfile OwnProfile() const;
    template <class F>
    bool WhenConnected(F&& send);
    template <class F>
    bool ForContact(const std::string& contactAccount, F&& operation);
    // Lets go of a client whose thread may still run: the thread keeps it and ends on its own.
    void AbandonRun();

    // Guards the own profile between UpdateOwnInfo and the session thread's presence.
    mutable std::mutex m_profileLock;
    std::vector<std::string> m_caCertFiles;
    SdkEventQueue m_events;
    CFriendRoster m_roster;
    struct HandleCloser
    {
        void operator()(HANDLE handle) const { CloseHandle(handle); }
    };
    std::unique_ptr<void, HandleCloser> m_thread;
    // The client with its lock and thread marks, shared with the session thread. Only the
    // user-interface thread changes the pointer; the callbacks use the client through
    // m_client, which stays valid for as long as the thread that calls them runs.
    std::shared_ptr<CSessionRun> m_run;
    CGuardedClient* m_client = nullptr;
    CSessionRun* m_callbackRun = nullptr;
    DWORD m_loginTimeLimit = 30000;
    // The login's own secret and port, for the client of each connection.
    std::string m_password;
    int m_port = 0;
    DWORD m_threadId = 0;
};
