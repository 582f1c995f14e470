#include "DararOrivadAriVID.h"

#include <poll.h>

#include "BeginNativeHeaders.h"
#include <gloox/connectiontcpbase.h>
#include <gloox/disco.h>
#include <gloox/iq.h>
#include <gloox/message.h>
#include <gloox/presence.h>
#include <gloox/subscription.h>
#include "EndNativeHeaders.h"

#include "ContactAddress.h"
#include "ExceptionLog.h"
#include "MessageEvents.h"
#include "PackedFields.h"
#include "ProfileVCard.h"
#include "SessionStanzas.h"
#include "VerifiedTls.h"
#include "XmppValueTable.h"

namespace {

const int kRosterFetch = 1;
const int kProfileCardFetch = 2;
const int kReceiveWaitMs = 100;
const DWORD kStopWaitMs = 10000;
// StopSession gives up on the client lock after this long rather than hang behind a
// session thread stuck in a connect.
const auto kStopLockWait = std::chrono::milliseconds(2000);

bool IsAcceptedProtocol(const std::string& protocol) { return protocol == "TLS1.2" || protocol == "TLS1.3"; }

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

tagContactSummary ContactSummary(const std::string& nickname, int32_t userId, int32_t experience, int32_t faceId,
                                 const std::string& genderText)
{
    tagContactSummary contact;
    contact.nickname = nickname;
    contact.userId = userId;
    contact.experience = experience;
    contact.faceId = faceId;
    contact.genderText = genderText;
    return contact;
}

// A roster set carrying one item for bareJid; the caller adds to the item and sends the iq.
gloox::Tag* NewRosterSet(const std::string& id, const std::string& bareJid, gloox::Tag*& item)
{
    gloox::Tag* iq = new gloox::Tag("iq");
    iq->addAttribute("type", "set");
    iq->addAttribute("id", id);
    gloox::Tag* query = new gloox::Tag(iq, "query");
    query->setXmlns("jabber:iq:roster");
    item = new gloox::Tag(query, "item");
    item->addAttribute("jid", bareJid);
    return iq;
}

}  // namespace

CDararOrivadAriVID::CDararOrivadAriVID() : roster_(events_, *this) {}

CDararOrivadAriVID::~CDararOrivadAriVID()
{
    try {
        StopSession();
        ReleaseClient();
    } catch (...) {
        // Already logged; nothing may leave a destructor.
    }
}

// Checks the flag before taking the lock, so nothing on the user-interface thread waits for a
// session thread that is still connecting (it holds the lock in gloox's connect).
template <class F>
void CDararOrivadAriVID::WhenConnected(F&& send)
{
    if (!connected)
        return;
    ClientLock hold(clientLock_);
    if (client_ && connected)
        send();
}

tagOwnProfile CDararOrivadAriVID::OwnProfile() const
{
    std::lock_guard<std::mutex> hold(profileLock_);
    tagOwnProfile own;
    own.nickname = nickname;
    own.userId = userId;
    own.experience = experience;
    own.faceId = faceId;
    own.genderText = genderText;
    return own;
}

// ---- login, start and stop ----------------------------------------------------------------

bool CDararOrivadAriVID::Login(int32_t newLobbyState, int32_t newSeatState, uint16_t newGameId, uint16_t newRoomId,
                               const std::string& newAccount, const std::string& password,
                               const std::string& newNickname, const std::string& newGenderText, int32_t newUserId,
                               int32_t newFaceId, int32_t newExperience, const std::string& newServerHost, int port)
{
    return GuardedCall(__LINE__, [&] {
        std::string ownJid;
        // The client is replaced below: never under a session thread that is using it.
        if (threadRunning_)
            return false;
        if (newAccount.empty() || password.empty() || newServerHost.empty() ||
            !ContactJid(newAccount, newServerHost, ownJid) || port < 1 || port > 65535)
            return false;
        ClientLock hold(clientLock_);
        {
            std::lock_guard<std::mutex> profile(profileLock_);
            lobbyState = newLobbyState;
            seatState = newSeatState;
            gameId = newGameId;
            roomId = newRoomId;
            account = newAccount;
            nickname = newNickname;
            genderText = newGenderText;
            faceId = newFaceId;
            userId = newUserId;
            experience = newExperience;
        }

        auto client = std::make_unique<gloox::Client>(gloox::JID(ownJid + "/spark"), password, port);
        // TLS is required and its certificate is checked in onTLSConnect; no plaintext login.
        client->setTls(gloox::TLSRequired);
        client->registerConnectionListener(this);
        client->registerMessageHandler(this);
        client->registerPresenceHandler(this);
        client->registerSubscriptionHandler(this);
        // The roster and the profile cards are read here, not by gloox's managers: the system
        // keeps its own data in item names and card fields, and answers subscriptions itself.
        client->disableRoster();
        client->registerStanzaExtension(new CRosterQuery());
        client->registerStanzaExtension(new CProfileCardQuery());
        client->registerIqHandler(this, kExtFriendRoster);
        client->disco()->setVersion("messageTest", gloox::GLOOX_VERSION, "Linux");
        client->disco()->setIdentity("client", "bot");
        client->disco()->addFeature(gloox::XMLNS_CHAT_STATES);
        gloox::StringList cas(caCertFiles_.begin(), caCertFiles_.end());
        client->setCACerts(cas);
        // The client owns its encryption object.
        client->setEncryptionImpl(new CVerifiedTls(client.get(), newServerHost, cas));
        if (clientAbandoned_)
            client_.release();  // a client an abandoned thread may still use is never freed
        else
            client_.reset();
        clientAbandoned_ = false;
        client_ = std::move(client);
        serverHost = newServerHost;
        initialised = true;
        return true;
    });
}

bool CDararOrivadAriVID::StartSession()
{
    return GuardedCall(__LINE__, [&] {
        if (threadRunning_)
            return false;
        thread_.reset();
        events_.Clear();
        stopRequested_ = false;
        threadRunning_ = true;
        thread_.reset(CreateThread(nullptr, 0, &CDararOrivadAriVID::SessionThread, this, 0, &threadId_));
        if (!thread_) {
            threadRunning_ = false;
            return false;
        }
        return true;
    });
}

DWORD WINAPI CDararOrivadAriVID::SessionThread(LPVOID self)
{
    auto* session = static_cast<CDararOrivadAriVID*>(self);
    DWORD result = 0;
    try {
        result = session->RunSession();
    } catch (...) {
        // The failing callback has logged itself; the thread just ends.
        session->connected = false;
    }
    session->threadRunning_ = false;
    return result;
}

DWORD CDararOrivadAriVID::RunSession()
{
    if (!initialised || !client_)
        return 0;
    bool connecting = false;
    {
        ClientLock hold(clientLock_);
        // No initial presence from gloox: the own presence goes out once the roster is read,
        // so no contact's presence arrives before the table that classifies it.
        client_->presence().setPresence(gloox::Presence::Unavailable);
        client_->presence().resetStatus();
        connecting = client_->connect(false);
    }
    if (connecting)
        ReceiveLoop();
    ClientLock hold(clientLock_);
    client_->disconnect();
    return connecting ? 1 : 0;
}

// Each step waits at most 100 ms for data outside the lock and then reads under it, so a
// send from the user-interface thread never waits long and a stop is seen in time.
void CDararOrivadAriVID::ReceiveLoop()
{
    while (!stopRequested_) {
        int socket = -1;
        {
            ClientLock hold(clientLock_);
            if (auto* tcp = dynamic_cast<gloox::ConnectionTCPBase*>(client_->connectionImpl()))
                socket = tcp->socket();
        }
        WaitReadable(socket, kReceiveWaitMs);
        if (stopRequested_)
            break;
        ClientLock hold(clientLock_);
        if (client_->recv(0) != gloox::ConnNoError)
            break;
    }
}

void CDararOrivadAriVID::StopSession()
{
    GuardedCall(__LINE__, [&] {
        stopRequested_ = true;
        {
            // Empty the queue under the client lock: the session thread's callbacks run inside a
            // receive step under the same lock, so nothing they raise can land after the clearing.
            ClientLock hold(clientLock_, kStopLockWait);
            events_.Clear();
            // gloox calls onDisconnect on this thread when the connection was up.
            if (hold.owns_lock() && client_ && !clientAbandoned_)
                client_->disconnect();
        }
        if (thread_) {
            if (WaitForSingleObject(thread_.get(), kStopWaitMs) == WAIT_TIMEOUT) {
                // Never kill a thread that may hold a lock: leave it and its client alone.
                clientAbandoned_ = true;
            }
            thread_.reset();
        }
        connected = false;
        Sleep(100);
    });
}

void CDararOrivadAriVID::ReleaseClient()
{
    GuardedCall(__LINE__, [&] {
        if (clientAbandoned_) {
            client_.release();
        } else {
            ClientLock hold(clientLock_);
            client_.reset();
        }
        initialised = false;
    });
}

// ---- own presence -------------------------------------------------------------------------

void CDararOrivadAriVID::SendOwnPresence(const std::string& presenceNickname, int32_t presenceUserId,
                                         int32_t presenceFaceId, int32_t presenceExperience, uint16_t presenceGameId,
                                         uint16_t presenceRoomId)
{
    GuardedCall(__LINE__, [&] {
        std::string status;
        PackPresenceStatus(status, presenceNickname, presenceUserId, presenceFaceId, presenceExperience, presenceGameId,
                           presenceRoomId);
        WhenConnected([&] { client_->setPresence(gloox::Presence::Available, 1, status); });
    });
}

void CDararOrivadAriVID::SendStoredPresence()
{
    std::string storedNickname;
    int32_t storedUserId, storedFaceId, storedExperience;
    uint16_t storedGameId, storedRoomId;
    {
        std::lock_guard<std::mutex> hold(profileLock_);
        storedNickname = nickname;
        storedUserId = userId;
        storedFaceId = faceId;
        storedExperience = experience;
        storedGameId = gameId;
        storedRoomId = roomId;
    }
    SendOwnPresence(storedNickname, storedUserId, storedFaceId, storedExperience, storedGameId, storedRoomId);
}

void CDararOrivadAriVID::UpdateOwnInfo(int32_t newLobbyState, int32_t newSeatState, const std::string& newNickname,
                                       int32_t newUserId, int32_t newFaceId, int32_t newExperience, uint16_t newGameId,
                                       uint16_t newRoomId)
{
    GuardedCall(__LINE__, [&] {
        {
            std::lock_guard<std::mutex> hold(profileLock_);
            seatState = newSeatState;
            lobbyState = newLobbyState;
            nickname = newNickname;
            faceId = newFaceId;
            userId = newUserId;
            experience = newExperience;
            gameId = newGameId;
            roomId = newRoomId;
        }
        SendStoredPresence();
    });
}

// ---- connection callbacks -----------------------------------------------------------------

void CDararOrivadAriVID::onConnect()
{
    GuardedCall(__LINE__, [&] {
        // The login finishes when the roster has been read (FinishLogin).
        std::string ownJid;
        ContactJid(account, serverHost, ownJid);
        roster_.Reset(serverHost, ownJid);
        gloox::IQ fetch(gloox::IQ::Get, gloox::JID(), client_->getID());
        fetch.addExtension(new CRosterQuery());
        client_->send(fetch, this, kRosterFetch);
    });
}

void CDararOrivadAriVID::FinishLogin()
{
    connected = true;
    connectTick = GetTickCount();
    SendStoredPresence();
    events_.Push(std::make_unique<SdkConnectionEvent>(account, 1));
}

void CDararOrivadAriVID::onDisconnect(gloox::ConnectionError error)
{
    GuardedCall(__LINE__, [&] {
        connected = false;
        events_.Push(std::make_unique<SdkConnectionEvent>(account, 0));
        if (error == gloox::ConnStreamError && client_ && client_->streamError() == gloox::StreamErrorConflict)
            events_.Push(std::make_unique<SdkKickedEvent>(account));
    });
}

// Only a certificate that chains to the configured CAs, is in its validity period and names
// the server host is accepted, over TLS 1.2 or later.
bool CDararOrivadAriVID::onTLSConnect(const gloox::CertInfo& info)
{
    return GuardedCall(__LINE__,
                       [&] { return info.status == gloox::CertOk && info.chain && IsAcceptedProtocol(info.protocol); });
}

// ---- stanzas in ---------------------------------------------------------------------------

void CDararOrivadAriVID::handleMessage(const gloox::Message& message, gloox::MessageSession*)
{
    GuardedCall(__LINE__, [&] {
        events_.Push(MessageEvent(MessageSubtype(message.subtype()), message.from(), message.body(), serverHost));
    });
}

bool CDararOrivadAriVID::handleIq(const gloox::IQ& iq)
{
    return GuardedCall(__LINE__, [&] {
        const auto* query = iq.findExtension<CRosterQuery>(kExtFriendRoster);
        if (!query || !query->element() || iq.subtype() != gloox::IQ::Set)
            return false;
        const bool fromServer = iq.from().full().empty() || iq.from().full() == client_->jid().bare();
        if (!fromServer)
            return true;  // a push from anyone else is ignored without an answer
        roster_.OnRosterPush(iq.from(), *query->element());
        gloox::IQ answer(gloox::IQ::Result, iq.from(), iq.id());
        client_->send(answer);
        return true;
    });
}

void CDararOrivadAriVID::handleIqID(const gloox::IQ& iq, int context)
{
    GuardedCall(__LINE__, [&] {
        if (context == kRosterFetch) {
            const auto* query = iq.findExtension<CRosterQuery>(kExtFriendRoster);
            if (iq.subtype() == gloox::IQ::Result && query && query->element())
                roster_.OnRosterResult(*query->element());
            FinishLogin();
        } else if (context == kProfileCardFetch) {
            const auto* card = iq.findExtension<CProfileCardQuery>(kExtProfileCard);
            if (iq.subtype() != gloox::IQ::Result || !card || !card->element())
                return;
            const ProfileVCard profile(card->element());
            events_.Push(profile.MakeEvent(iq.from().username()));
        }
    });
}

void CDararOrivadAriVID::handlePresence(const gloox::Presence& presence)
{
    GuardedCall(__LINE__,
                [&] { roster_.OnPresence(presence.from(), PresenceValue(presence.subtype()), presence.status()); });
}

void CDararOrivadAriVID::handleSubscription(const gloox::Subscription& subscription)
{
    GuardedCall(__LINE__, [&] {
        IRosterWire::Presence type;
        switch (subscription.subtype()) {
        case gloox::Subscription::Subscribe:
            type = IRosterWire::Subscribe;
            break;
        case gloox::Subscription::Subscribed:
            type = IRosterWire::Subscribed;
            break;
        case gloox::Subscription::Unsubscribe:
            type = IRosterWire::Unsubscribe;
            break;
        case gloox::Subscription::Unsubscribed:
            type = IRosterWire::Unsubscribed;
            break;
        default:
            return;
        }
        roster_.OnSubscription(subscription.from(), type, subscription.status());
    });
}

// ---- stanzas out --------------------------------------------------------------------------

void CDararOrivadAriVID::SendRosterItem(const std::string& bareJid, const std::string& name,
                                        const std::vector<std::string>& groups)
{
    gloox::Tag* item = nullptr;
    gloox::Tag* iq = NewRosterSet(client_->getID(), bareJid, item);
    if (!name.empty())
        item->addAttribute("name", name);
    for (const std::string& group : groups)
        new gloox::Tag(item, "group", group);
    client_->send(iq);
}

void CDararOrivadAriVID::SendRosterRemove(const std::string& bareJid, const std::string& subscription)
{
    gloox::Tag* item = nullptr;
    gloox::Tag* iq = NewRosterSet(client_->getID(), bareJid, item);
    item->addAttribute("subscription", subscription);
    client_->send(iq);
}

void CDararOrivadAriVID::SendSubscription(const std::string& bareJid, IRosterWire::Presence type,
                                          const std::string& status)
{
    static const gloox::Subscription::S10nType types[] = {
        gloox::Subscription::Subscribe, gloox::Subscription::Subscribed, gloox::Subscription::Unsubscribe,
        gloox::Subscription::Unsubscribed};
    gloox::Subscription stanza(types[type], gloox::JID(bareJid), status);
    client_->send(stanza);
}

void CDararOrivadAriVID::SendChat(const std::string& peerAccount, const std::string& body)
{
    GuardedCall(__LINE__, [&] {
        std::string jid;
        if (!ContactJid(peerAccount, serverHost, jid))
            return;
        WhenConnected([&] {
            gloox::Message message(gloox::Message::Chat, gloox::JID(jid), body);
            client_->send(message);
        });
    });
}

void CDararOrivadAriVID::SendGameNotice(const std::string& peerAccount, const std::string& inviterNickname,
                                        int32_t noticeUserId, int32_t seatHint, uint16_t noticeGameId,
                                        uint16_t noticeRoomId)
{
    GuardedCall(__LINE__, [&] {
        std::string jid;
        if (!ContactJid(peerAccount, serverHost, jid))
            return;
        std::string body;
        PackGameNotice(body, inviterNickname, noticeUserId, seatHint, noticeGameId, noticeRoomId);
        WhenConnected([&] {
            gloox::Message message(gloox::Message::Headline, gloox::JID(jid), body);
            client_->send(message);
        });
    });
}

void CDararOrivadAriVID::FetchVCard(const std::string& contactAccount)
{
    GuardedCall(__LINE__, [&] {
        std::string jid;
        if (!ContactJid(contactAccount, serverHost, jid))
            return;
        WhenConnected([&] {
            gloox::IQ fetch(gloox::IQ::Get, gloox::JID(jid), client_->getID());
            fetch.addExtension(new CProfileCardQuery());
            client_->send(fetch, this, kProfileCardFetch);
        });
    });
}

// ---- contact operations -------------------------------------------------------------------

void CDararOrivadAriVID::AddFriend(const std::string& contactAccount, const std::string& requestText,
                                   const std::string& contactNickname, int32_t contactUserId, int32_t contactExperience,
                                   int32_t contactFaceId, const std::string& contactGenderText)
{
    GuardedCall(__LINE__, [&] {
        const tagContactSummary contact =
            ContactSummary(contactNickname, contactUserId, contactExperience, contactFaceId, contactGenderText);
        WhenConnected([&] { roster_.AddFriend(contactAccount, requestText, contact, OwnProfile()); });
    });
}

void CDararOrivadAriVID::AcceptFriendRequest(const std::string& contactAccount)
{
    GuardedCall(__LINE__, [&] { WhenConnected([&] { roster_.AcceptFriendRequest(contactAccount); }); });
}

void CDararOrivadAriVID::RemoveFriend(const std::string& contactAccount)
{
    GuardedCall(__LINE__, [&] { WhenConnected([&] { roster_.RemoveFriend(contactAccount); }); });
}

void CDararOrivadAriVID::UnsubscribeFriend(const std::string& contactAccount, const std::string&)
{
    GuardedCall(__LINE__, [&] { WhenConnected([&] { roster_.UnsubscribeFriend(contactAccount); }); });
}

void CDararOrivadAriVID::RenameFriend(const std::string& contactAccount, const std::string& contactNickname,
                                      int32_t contactUserId, int32_t contactExperience, int32_t contactFaceId,
                                      const std::string& contactGenderText)
{
    GuardedCall(__LINE__, [&] {
        const tagContactSummary contact =
            ContactSummary(contactNickname, contactUserId, contactExperience, contactFaceId, contactGenderText);
        WhenConnected([&] { roster_.RenameFriend(contactAccount, contact); });
    });
}

void CDararOrivadAriVID::MoveToBlacklist(const std::string& contactAccount)
{
    GuardedCall(__LINE__, [&] { WhenConnected([&] { roster_.MoveToBlacklist(contactAccount); }); });
}
