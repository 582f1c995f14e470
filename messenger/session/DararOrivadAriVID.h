// The messenger's one XMPP session over gloox. The windows call its operations on the
// user-interface thread; its own thread runs gloox's receive loop and every gloox callback,
// which touch no window and hand everything over as events in the queue. One lock guards the
// gloox client and the roster on both threads.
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
    void SetCACertFiles(const std::vector<std::string>& files) { caCertFiles_ = files; }

    bool Login(int32_t lobbyState, int32_t seatState, uint16_t gameId, uint16_t roomId, const std::string& account,
               const std::string& password, const std::string& nickname, const std::string& genderText, int32_t userId,
               int32_t faceId, int32_t experience, const std::string& serverHost, int port);
    bool StartSession();
    void StopSession();
    void ReleaseClient();

    void SendOwnPresence(const std::string& nickname, int32_t userId, int32_t faceId, int32_t experience,
                         uint16_t gameId, uint16_t roomId);
    void UpdateOwnInfo(int32_t lobbyState, int32_t seatState, const std::string& nickname, int32_t userId,
                       int32_t faceId, int32_t experience, uint16_t gameId, uint16_t roomId);

    void SendChat(const std::string& peerAccount, const std::string& body);
    void SendGameNotice(const std::string& peerAccount, const std::string& inviterNickname, int32_t userId,
                        int32_t seatHint, uint16_t gameId, uint16_t roomId);
    void FetchVCard(const std::string& account);

    void AddFriend(const std::string& account, const std::string& requestText, const std::string& nickname,
                   int32_t userId, int32_t experience, int32_t faceId, const std::string& genderText);
    void AcceptFriendRequest(const std::string& account);
    void RemoveFriend(const std::string& account);
    void UnsubscribeFriend(const std::string& account, const std::string& listName);
    void RenameFriend(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                      int32_t faceId, const std::string& genderText);
    void MoveToBlacklist(const std::string& account);

    bool IsSessionThreadRunning() const { return threadRunning_; }
    SdkEventQueue& Events() { return events_; }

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

private:
    // gloox callbacks, all on the session thread except onDisconnect (see StopSession).
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;
    void handleMessage(const gloox::Message& message, gloox::MessageSession* session) override;
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;
    void handlePresence(const gloox::Presence& presence) override;
    void handleSubscription(const gloox::Subscription& subscription) override;

    // IRosterWire over the client.
    void SendRosterItem(const std::string& bareJid, const std::string& name,
                        const std::vector<std::string>& groups) override;
    void SendRosterRemove(const std::string& bareJid, const std::string& subscription) override;
    void SendSubscription(const std::string& bareJid, IRosterWire::Presence type, const std::string& status) override;

    static DWORD WINAPI SessionThread(LPVOID self);
    DWORD RunSession();
    void ReceiveLoop();
    void FinishLogin();
    void SendStoredPresence();
    tagOwnProfile OwnProfile() const;
    template <class F>
    void WhenConnected(F&& send);

    using ClientLock = std::unique_lock<std::recursive_timed_mutex>;
    std::recursive_timed_mutex clientLock_;
    // Guards the own profile between UpdateOwnInfo and the session thread's presence.
    mutable std::mutex profileLock_;
    std::unique_ptr<gloox::Client> client_;
    std::vector<std::string> caCertFiles_;
    SdkEventQueue events_;
    CFriendRoster roster_;
    struct HandleCloser
    {
        void operator()(HANDLE handle) const { CloseHandle(handle); }
    };
    std::unique_ptr<void, HandleCloser> thread_;
    DWORD threadId_ = 0;
    std::atomic<bool> threadRunning_{false};
    std::atomic<bool> stopRequested_{false};
    bool clientAbandoned_ = false;
};
