#include "DararOrivadAriVID.h"

#include "BeginNativeHeaders.h"
#include <gloox/disco.h>
#include <gloox/iq.h>
#include <gloox/message.h>
#include <gloox/presence.h>
#include <gloox/subscription.h>
#include "EndNativeHeaders.h"

#include "ContactAddress.h"
#include "ExceptionLog.h"
#include "GuardedClient.h"
#include "MessageEvents.h"
#include "PackedFields.h"
#include "ProfileVCard.h"
#include "SessionRun.h"
#include "SessionStanzas.h"
#include "VerifiedTls.h"
#include "XmppValueTable.h"

namespace {

const int kRosterFetch = 1;
const int kProfileCardFetch = 2;
const DWORD kStopWaitMs = 10000;
// StopSession gives up on the client lock after this long rather than hang behind a
// session thread stuck in a connect.
const auto kStopLockWait = std::chrono::milliseconds(2000);
const auto kLockWait = std::chrono::milliseconds(CDararOrivadAriVID::kLockWaitMs);

bool IsAcceptedProtocol(const std::string& protocol) { return protocol == "TLS1.2" || protocol == "TLS1.3"; }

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

CDararOrivadAriVID::CDararOrivadAriVID() : m_roster(m_events, *this) {}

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
// session thread that is still connecting (it holds the lock in gloox's connect), and waits
// for the lock a bounded time: a session thread stuck inside the client (a server that stopped
// reading, a callback that cannot go on) makes the operation fail, not hang.
template <class F>
bool CDararOrivadAriVID::WhenConnected(F&& send)
{
    CSessionRun* run = m_callbackRun;
    if (!connected || !run)
        return false;
    CSessionRun::ClientLock hold(run->Lock(), kLockWait);
    if (!hold.owns_lock() || !connected)
        return false;
    send();
    return true;
}

bool CDararOrivadAriVID::IsSessionThreadRunning() const { return m_run && m_run->IsRunning(); }

tagOwnProfile CDararOrivadAriVID::OwnProfile() const
{
    std::lock_guard<std::mutex> hold(m_profileLock);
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
        if (IsSessionThreadRunning())
            return false;
        if (newAccount.empty() || password.empty() || newServerHost.empty() ||
            !ContactJid(newAccount, newServerHost, ownJid) || port < 1 || port > 65535)
            return false;
        {
            std::lock_guard<std::mutex> profile(m_profileLock);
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

        serverHost = newServerHost;
        m_password = password;
        m_port = port;
        NewRun();
        initialised = true;
        return true;
    });
}

// A fresh client for every connection: gloox keeps its parser's state from one connection to
// the next, so a connection that ended inside a stanza (closed by the stanza guard, or lost)
// would make the next stream's first bytes a parse error.
void CDararOrivadAriVID::NewRun()
{
    std::string ownJid;
    ContactJid(account, serverHost, ownJid);
    auto run = std::make_shared<CSessionRun>(*this);
    auto client = std::make_unique<CGuardedClient>(gloox::JID(ownJid + "/spark"), m_password, m_port);
    // TLS is required and its certificate is checked in onTLSConnect; no plaintext login.
    client->setTls(gloox::TLSRequired);
    // The roster and the profile cards are read here, not by gloox's managers: the system
    // keeps its own data in item names and card fields, and answers subscriptions itself.
    client->disableRoster();
    client->registerStanzaExtension(new CRosterQuery());
    client->registerStanzaExtension(new CProfileCardQuery());
    client->registerIqHandler(run.get(), kExtFriendRoster);
    client->disco()->setVersion("messageTest", gloox::GLOOX_VERSION, "Linux");
    client->disco()->setIdentity("client", "bot");
    client->disco()->addFeature(gloox::XMLNS_CHAT_STATES);
    gloox::StringList cas(m_caCertFiles.begin(), m_caCertFiles.end());
    client->setCACerts(cas);
    // The client owns its encryption object.
    client->setEncryptionImpl(new CVerifiedTls(client.get(), serverHost, cas));
    m_client = client.get();
    m_callbackRun = run.get();
    run->SetClient(std::move(client));
    run->SetLoginTimeLimit(m_loginTimeLimit);
    m_run = std::move(run);
}

bool CDararOrivadAriVID::StartSession()
{
    return GuardedCall(__LINE__, [&] {
        if (!m_run || IsSessionThreadRunning())
            return false;
        m_thread.reset();
        if (m_run->HasRun())
            NewRun();
        m_events.Clear();
        // The thread holds the run of its own: the client outlives the session if need be.
        auto share = std::make_unique<std::shared_ptr<CSessionRun>>(m_run);
        m_run->MarkRunning(true);
        m_thread.reset(CreateThread(nullptr, 0, &CDararOrivadAriVID::SessionThread, share.get(), 0, &m_threadId));
        if (!m_thread) {
            m_run->MarkRunning(false);
            return false;
        }
        share.release();  // the thread's now
        return true;
    });
}

DWORD WINAPI CDararOrivadAriVID::SessionThread(LPVOID share)
{
    const std::unique_ptr<std::shared_ptr<CSessionRun>> held(static_cast<std::shared_ptr<CSessionRun>*>(share));
    const std::shared_ptr<CSessionRun> run = *held;
    return run->Run();
}

void CDararOrivadAriVID::StopSession()
{
    GuardedCall(__LINE__, [&] {
        const bool wasConnected = connected;
        bool disconnected = false;
        if (m_run) {
            m_run->RequestStop();
            // Empty the queue under the client lock: the session thread's callbacks run inside a
            // receive step under the same lock, so nothing they raise can land after the clearing.
            CSessionRun::ClientLock hold(m_run->Lock(), kStopLockWait);
            m_events.Clear();
            // gloox calls onDisconnect on this thread when the connection was up.
            if (hold.owns_lock()) {
                m_client->disconnect();
                disconnected = true;
            }
        } else {
            m_events.Clear();
        }
        if (m_thread) {
            if (WaitForSingleObject(m_thread.get(), kStopWaitMs) == WAIT_TIMEOUT) {
                // Never kill a thread that may hold a lock: it keeps its client and ends alone.
                AbandonRun();
                if (wasConnected && !disconnected)
                    m_events.Push(std::make_unique<SdkConnectionEvent>(account, 0));
            }
            m_thread.reset();
        }
        connected = false;
        Sleep(100);
    });
}

void CDararOrivadAriVID::AbandonRun()
{
    m_run->Detach();
    m_run.reset();
    connected = false;
    initialised = false;
}

void CDararOrivadAriVID::ReleaseClient()
{
    GuardedCall(__LINE__, [&] {
        if (IsSessionThreadRunning()) {
            // Released without a stop: the thread is asked to end and keeps its client till then;
            // m_client stays for its last callbacks, and no operation uses it while disconnected.
            m_run->RequestStop();
            AbandonRun();
        } else {
            m_run.reset();
            m_client = nullptr;
            m_callbackRun = nullptr;
        }
        initialised = false;
    });
}

// ---- own presence -------------------------------------------------------------------------

bool CDararOrivadAriVID::SendOwnPresence(const std::string& presenceNickname, int32_t presenceUserId,
                                         int32_t presenceFaceId, int32_t presenceExperience, uint16_t presenceGameId,
                                         uint16_t presenceRoomId)
{
    return GuardedCall(__LINE__, [&] {
        std::string status;
        PackPresenceStatus(status, presenceNickname, presenceUserId, presenceFaceId, presenceExperience, presenceGameId,
                           presenceRoomId);
        return WhenConnected([&] { m_client->setPresence(gloox::Presence::Available, 1, status); });
    });
}

bool CDararOrivadAriVID::SendStoredPresence()
{
    std::string storedNickname;
    int32_t storedUserId, storedFaceId, storedExperience;
    uint16_t storedGameId, storedRoomId;
    {
        std::lock_guard<std::mutex> hold(m_profileLock);
        storedNickname = nickname;
        storedUserId = userId;
        storedFaceId = faceId;
        storedExperience = experience;
        storedGameId = gameId;
        storedRoomId = roomId;
    }
    return SendOwnPresence(storedNickname, storedUserId, storedFaceId, storedExperience, storedGameId, storedRoomId);
}

bool CDararOrivadAriVID::UpdateOwnInfo(int32_t newLobbyState, int32_t newSeatState, const std::string& newNickname,
                                       int32_t newUserId, int32_t newFaceId, int32_t newExperience, uint16_t newGameId,
                                       uint16_t newRoomId)
{
    return GuardedCall(__LINE__, [&] {
        {
            std::lock_guard<std::mutex> hold(m_profileLock);
            seatState = newSeatState;
            lobbyState = newLobbyState;
            nickname = newNickname;
            faceId = newFaceId;
            userId = newUserId;
            experience = newExperience;
            gameId = newGameId;
            roomId = newRoomId;
        }
        return SendStoredPresence();
    });
}

// ---- connection callbacks -----------------------------------------------------------------

void CDararOrivadAriVID::onConnect()
{
    GuardedCall(__LINE__, [&] {
        // The login finishes when the roster has been read (FinishLogin).
        std::string ownJid;
        ContactJid(account, serverHost, ownJid);
        m_roster.Reset(serverHost, ownJid);
        gloox::IQ fetch(gloox::IQ::Get, gloox::JID(), m_client->getID());
        fetch.addExtension(new CRosterQuery());
        m_client->send(fetch, m_callbackRun, kRosterFetch);
    });
}

void CDararOrivadAriVID::FinishLogin()
{
    m_callbackRun->LoginFinished();
    connected = true;
    connectTick = GetTickCount();
    SendStoredPresence();
    m_events.Push(std::make_unique<SdkConnectionEvent>(account, 1));
}

void CDararOrivadAriVID::onDisconnect(gloox::ConnectionError error)
{
    GuardedCall(__LINE__, [&] {
        connected = false;
        m_events.Push(std::make_unique<SdkConnectionEvent>(account, 0));
        if (error == gloox::ConnStreamError && m_client && m_client->streamError() == gloox::StreamErrorConflict)
            m_events.Push(std::make_unique<SdkKickedEvent>(account));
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
        m_events.Push(MessageEvent(MessageSubtype(message.subtype()), message.from(), message.body(), serverHost));
    });
}

bool CDararOrivadAriVID::handleIq(const gloox::IQ& iq)
{
    return GuardedCall(__LINE__, [&] {
        const auto* query = iq.findExtension<CRosterQuery>(kExtFriendRoster);
        if (!query || !query->element() || iq.subtype() != gloox::IQ::Set)
            return false;
        const bool fromServer = iq.from().full().empty() || iq.from().full() == m_client->jid().bare();
        if (!fromServer)
            return true;  // a push from anyone else is ignored without an answer
        m_roster.OnRosterPush(iq.from(), *query->element());
        gloox::IQ answer(gloox::IQ::Result, iq.from(), iq.id());
        m_client->send(answer);
        return true;
    });
}

void CDararOrivadAriVID::handleIqID(const gloox::IQ& iq, int context)
{
    GuardedCall(__LINE__, [&] {
        if (context == kRosterFetch) {
            const auto* query = iq.findExtension<CRosterQuery>(kExtFriendRoster);
            if (iq.subtype() == gloox::IQ::Result && query && query->element())
                m_roster.OnRosterResult(*query->element());
            FinishLogin();
        } else if (context == kProfileCardFetch) {
            const auto* card = iq.findExtension<CProfileCardQuery>(kExtProfileCard);
            if (iq.subtype() != gloox::IQ::Result || !card || !card->element())
                return;
            const ProfileVCard profile(card->element());
            m_events.Push(profile.MakeEvent(iq.from().username()));
        }
    });
}

void CDararOrivadAriVID::handlePresence(const gloox::Presence& presence)
{
    GuardedCall(__LINE__,
                [&] { m_roster.OnPresence(presence.from(), PresenceValue(presence.subtype()), presence.status()); });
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
        m_roster.OnSubscription(subscription.from(), type, subscription.status());
    });
}

// ---- stanzas out --------------------------------------------------------------------------

void CDararOrivadAriVID::SendRosterItem(const std::string& bareJid, const std::string& name,
                                        const std::vector<std::string>& groups)
{
    gloox::Tag* item = nullptr;
    gloox::Tag* iq = NewRosterSet(m_client->getID(), bareJid, item);
    if (!name.empty())
        item->addAttribute("name", name);
    for (const std::string& group : groups)
        new gloox::Tag(item, "group", group);
    m_client->send(iq);
}

void CDararOrivadAriVID::SendRosterRemove(const std::string& bareJid, const std::string& subscription)
{
    gloox::Tag* item = nullptr;
    gloox::Tag* iq = NewRosterSet(m_client->getID(), bareJid, item);
    item->addAttribute("subscription", subscription);
    m_client->send(iq);
}

void CDararOrivadAriVID::SendSubscription(const std::string& bareJid, IRosterWire::Presence type,
                                          const std::string& status)
{
    static const gloox::Subscription::S10nType types[] = {
        gloox::Subscription::Subscribe, gloox::Subscription::Subscribed, gloox::Subscription::Unsubscribe,
        gloox::Subscription::Unsubscribed};
    gloox::Subscription stanza(types[type], gloox::JID(bareJid), status);
    m_client->send(stanza);
}

bool CDararOrivadAriVID::SendChat(const std::string& peerAccount, const std::string& body)
{
    return GuardedCall(__LINE__, [&] {
        std::string jid;
        if (!ContactJid(peerAccount, serverHost, jid))
            return false;
        return WhenConnected([&] {
            gloox::Message message(gloox::Message::Chat, gloox::JID(jid), body);
            m_client->send(message);
        });
    });
}

bool CDararOrivadAriVID::SendGameNotice(const std::string& peerAccount, const std::string& inviterNickname,
                                        int32_t noticeUserId, int32_t seatHint, uint16_t noticeGameId,
                                        uint16_t noticeRoomId)
{
    return GuardedCall(__LINE__, [&] {
        std::string jid;
        if (!ContactJid(peerAccount, serverHost, jid))
            return false;
        std::string body;
        PackGameNotice(body, inviterNickname, noticeUserId, seatHint, noticeGameId, noticeRoomId);
        return WhenConnected([&] {
            gloox::Message message(gloox::Message::Headline, gloox::JID(jid), body);
            m_client->send(message);
        });
    });
}

bool CDararOrivadAriVID::FetchVCard(const std::string& contactAccount)
{
    return GuardedCall(__LINE__, [&] {
        std::string jid;
        if (!ContactJid(contactAccount, serverHost, jid))
            return false;
        return WhenConnected([&] {
            gloox::IQ fetch(gloox::IQ::Get, gloox::JID(jid), m_client->getID());
            fetch.addExtension(new CProfileCardQuery());
            m_client->send(fetch, m_callbackRun, kProfileCardFetch);
        });
    });
}

// ---- contact operations -------------------------------------------------------------------

// The account must address a contact before anything is sent for it.
template <class F>
bool CDararOrivadAriVID::ForContact(const std::string& contactAccount, F&& operation)
{
    std::string jid;
    if (!ContactJid(contactAccount, serverHost, jid))
        return false;
    return WhenConnected(operation);
}

bool CDararOrivadAriVID::AddFriend(const std::string& contactAccount, const std::string& requestText,
                                   const std::string& contactNickname, int32_t contactUserId, int32_t contactExperience,
                                   int32_t contactFaceId, const std::string& contactGenderText)
{
    return GuardedCall(__LINE__, [&] {
        const tagContactSummary contact =
            ContactSummary(contactNickname, contactUserId, contactExperience, contactFaceId, contactGenderText);
        return ForContact(contactAccount,
                          [&] { m_roster.AddFriend(contactAccount, requestText, contact, OwnProfile()); });
    });
}

bool CDararOrivadAriVID::AcceptFriendRequest(const std::string& contactAccount)
{
    return GuardedCall(
        __LINE__, [&] { return ForContact(contactAccount, [&] { m_roster.AcceptFriendRequest(contactAccount); }); });
}

bool CDararOrivadAriVID::RemoveFriend(const std::string& contactAccount)
{
    return GuardedCall(__LINE__,
                       [&] { return ForContact(contactAccount, [&] { m_roster.RemoveFriend(contactAccount); }); });
}

bool CDararOrivadAriVID::UnsubscribeFriend(const std::string& contactAccount, const std::string&)
{
    return GuardedCall(__LINE__,
                       [&] { return ForContact(contactAccount, [&] { m_roster.UnsubscribeFriend(contactAccount); }); });
}

bool CDararOrivadAriVID::RenameFriend(const std::string& contactAccount, const std::string& contactNickname,
                                      int32_t contactUserId, int32_t contactExperience, int32_t contactFaceId,
                                      const std::string& contactGenderText)
{
    return GuardedCall(__LINE__, [&] {
        const tagContactSummary contact =
            ContactSummary(contactNickname, contactUserId, contactExperience, contactFaceId, contactGenderText);
        return ForContact(contactAccount, [&] { m_roster.RenameFriend(contactAccount, contact); });
    });
}

bool CDararOrivadAriVID::MoveToBlacklist(const std::string& contactAccount)
{
    return GuardedCall(__LINE__,
                       [&] { return ForContact(contactAccount, [&] { m_roster.MoveToBlacklist(contactAccount); }); });
}
