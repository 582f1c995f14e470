// The session against peers and servers that misbehave: stanzas no real peer sends, addresses
// it could not answer, requests that come and go, a server that never finishes the login,
// callbacks that fail or hang, and a thread that a stop gave up on. The odd peers are written
// here, over gloox's unchecked send.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BeginNativeHeaders.h"
#include <gloox/message.h>
#include "EndNativeHeaders.h"

#include "PackedFields.h"
#include "SessionFixtures.h"

namespace {

bool IsChat(const SdkEvent& e, const std::string& account, const std::string& body)
{
    return e.kind == EVT_CHAT_MESSAGE && e.account == account && e.As<SdkChatEvent>().body == body;
}

bool IsOnline(const SdkEvent& e, int32_t online)
{
    return e.kind == EVT_CONNECTION && e.As<SdkConnectionEvent>().online == online;
}

std::string Chat(const std::string& to, const std::string& body)
{
    return "<message to='" + to + "' type='chat'><body>" + body + "</body></message>";
}

// A chat whose elements nest `depth` levels in all, the message itself the first; each level
// below it carries `padding` bytes of attribute, so a deep stanza can also be a long one.
std::string NestedChat(const std::string& to, const std::string& body, size_t depth, size_t padding)
{
    const std::string level = "<x xmlns='urn:suite:nest' p='" + std::string(padding, 'p') + "'>";
    std::string stanza = "<message to='" + to + "' type='chat'><body>" + body + "</body>";
    for (size_t i = 1; i < depth; ++i)
        stanza += level;
    for (size_t i = 1; i < depth; ++i)
        stanza += "</x>";
    return stanza + "</message>";
}

// A chat of about `bytes` bytes as the server relays it.
std::string LongChat(const std::string& to, const std::string& body, size_t bytes)
{
    const std::string head = "<message to='" + to + "' type='chat'><body>" + body + " ";
    const std::string tail = "</body></message>";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

std::string Packed(const std::string& nickname, int32_t userId, const std::string& request)
{
    std::string text;
    PackSubscribeMessage(text, nickname, userId, 1, 2, "0", request);
    return text;
}

// One call on a thread of its own, so that a call that never returns shows as a failure
// instead of holding up the test.
class CCallThread
{
public:
    CCallThread(std::string what, std::function<bool()> call) : what(std::move(what)), m_call(std::move(call))
    {
        thread = CreateThread(nullptr, 0, &CCallThread::Run, this, 0, nullptr);
    }
    ~CCallThread()
    {
        if (thread) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }
    CCallThread(const CCallThread&) = delete;
    CCallThread& operator=(const CCallThread&) = delete;

    std::string what;
    HANDLE thread = nullptr;
    std::atomic<int> result{-1};  // -1 while the call runs

private:
    static DWORD WINAPI Run(LPVOID self)
    {
        auto* call = static_cast<CCallThread*>(self);
        call->result = call->m_call() ? 1 : 0;
        return 0;
    }
    std::function<bool()> m_call;
};

// A session whose message callback stops on the body "hold" until released, holding the
// client lock as a callback that cannot go on does.
class CHoldingSession : public CDararOrivadAriVID
{
public:
    CHoldingSession()
        : entered(CreateEventA(nullptr, TRUE, FALSE, nullptr)), release(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {}
    ~CHoldingSession() override
    {
        SetEvent(release);
        StopSession();
        CloseHandle(entered);
        CloseHandle(release);
    }
    HANDLE entered;
    HANDLE release;

protected:
    void handleMessage(const gloox::Message& message, gloox::MessageSession* messageSession) override
    {
        if (message.body() == "hold") {
            SetEvent(entered);
            WaitForSingleObject(release, 60000);
        }
        CDararOrivadAriVID::handleMessage(message, messageSession);
    }
};

// A session whose message callback fails on the body "throw", as the catch-all does: it throws
// the integer 1.
class CFailingSession : public CDararOrivadAriVID
{
protected:
    void handleMessage(const gloox::Message& message, gloox::MessageSession* messageSession) override
    {
        if (message.body() == "throw")
            throw 1;
        CDararOrivadAriVID::handleMessage(message, messageSession);
    }
};

}  // namespace

// Each hostile stanza either arrives as the chat it is or, beyond the limits, ends the connection
// as a lost one; the next start logs in again and a normal chat arrives.
TEST_F(SessionLive, StanzasBeyondTheDepthOrSizeLimitEndTheConnectionAndTheSessionReconnects)
{
    CTestSession ursa(server, "ursa");
    ASSERT_TRUE(ursa.Connect()) << ursa.log.Describe();
    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect());
    const std::string to = "ursa@localhost";
    const size_t MiB = 1024 * 1024;
    struct Case
    {
        const char* what;
        std::string stanza;
        bool closes;
    };
    const Case cases[] = {
        {"64 levels", NestedChat(to, "case 0", 64, 0), false},
        {"65 levels", NestedChat(to, "case 1", 65, 0), true},
        {"64 levels over many reads", NestedChat(to, "case 2", 64, 1500), false},
        {"65 levels over many reads", NestedChat(to, "case 3", 65, 1500), true},
        {"the attack: 7,500 levels in 50 KB", NestedChat(to, "case 4", 7500, 0), true},
        {"a stanza just under 1 MiB", LongChat(to, "case 5", MiB - 2048), false},
        {"a stanza just over 1 MiB", LongChat(to, "case 6", MiB + 2048), true},
        {"a 2 MB stanza", LongChat(to, "case 7", 2000000), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string marker = "case " + std::to_string(n++);
        const size_t mark = ursa.log.Size();
        vera.SendRaw(c.stanza);
        if (!c.closes) {
            const SdkEvent* chat = ursa.log.WaitFor(
                [&](const SdkEvent& e) { return e.kind == EVT_CHAT_MESSAGE && e.account == "vera"; }, 20000, mark);
            ASSERT_TRUE(chat) << c.what << ": no chat arrived; " << ursa.log.Describe();
            EXPECT_EQ(chat->As<SdkChatEvent>().body.substr(0, marker.size()), marker) << c.what;
            EXPECT_FALSE(ursa.log.WaitFor([](const SdkEvent& e) { return IsOnline(e, 0); }, 0, mark))
                << c.what << ": got the connection closed, expected the chat";
            continue;
        }
        ASSERT_TRUE(ursa.log.WaitFor([](const SdkEvent& e) { return IsOnline(e, 0); }, 20000, mark))
            << c.what << ": got no offline event, expected the connection closed; " << ursa.log.Describe();
        EXPECT_FALSE(ursa.log.WaitFor(
            [](const SdkEvent& e) { return e.kind == EVT_CHAT_MESSAGE && e.account == "vera"; }, 0, mark))
            << c.what << ": the stanza reached the session";
        ASSERT_TRUE(ursa.WaitForThreadEnd(kWait)) << c.what << ": the session thread still runs";
        EXPECT_FALSE(ursa.session.connected) << c.what;
        // The friends window's reconnect timer starts the session again.
        ASSERT_TRUE(ursa.Connect()) << c.what << ": no reconnect; " << ursa.log.Describe();
        const size_t after = ursa.log.Size();
        const std::string body = "after " + marker;
        vera.SendRaw(Chat(to, body));
        EXPECT_TRUE(ursa.log.WaitFor([&](const SdkEvent& e) { return IsChat(e, "vera", body); }, kWait, after))
            << c.what << ": no chat after the reconnect; " << ursa.log.Describe();
    }
}

// The bytes before TLS pass the guard as well: a server (or anyone on the way) that sends its
// stream features 7,500 levels deep gets the stream closed with a policy violation, and the
// session an ordinary failed connect.
TEST(SessionStream, ADeepStanzaBeforeTlsEndsTheConnection)
{
    CDeepFeaturesServer server(7500);
    ASSERT_GT(server.port, 0) << "no listener";
    CDararOrivadAriVID session;
    CEventLog log(session.Events());
    ASSERT_TRUE(StartAgainst(session, server.port));
    const SdkEvent* first = log.WaitForKind(EVT_CONNECTION, kWait);
    ASSERT_TRUE(first) << "got no connection event, expected the connection closed";
    EXPECT_EQ(first->As<SdkConnectionEvent>().online, 0);
    EXPECT_EQ(server.WaitForStreamError(kWait), 1) << "the session closed without a policy-violation stream error";
    EXPECT_TRUE(PollUntil([&] { return !session.IsSessionThreadRunning(); }, kWait)) << "the session thread still runs";
}

// An address longer than the session could address back (over 255 bytes) is no contact: its
// chat is dropped, and the session still answers it as gloox does (service discovery).
TEST_F(SessionLive, ChatFromAnAddressOverTheLimitIsIgnored)
{
    CTestSession ursa(server, "ursa");
    ASSERT_TRUE(ursa.Connect());
    const std::string longAccount(246, 'l');
    CWireProbe stranger(server, longAccount, "p");
    ASSERT_TRUE(stranger.Connect()) << "the long fixture account did not log in";
    ASSERT_GT(stranger.FullJid().size(), 255u);
    const size_t mark = ursa.log.Size();
    // The version query comes back only after the session has read the chat before it.
    stranger.SendRaw(Chat("ursa@localhost", "from far") + "<iq type='get' id='v1' to='ursa@localhost/spark'>"
                                                          "<query xmlns='jabber:iq:version'/></iq>");
    ASSERT_TRUE(stranger.WaitForIncoming({"id='v1'", "type='result'"}, kWait)) << stranger.Received();
    ursa.log.CollectFor(0);
    EXPECT_FALSE(ursa.log.WaitFor([](const SdkEvent& e) { return e.kind == EVT_CHAT_MESSAGE; }, 0, mark))
        << "got " << ursa.log.Describe() << ", expected no chat from the long address";

    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect());
    vera.SendRaw(Chat("ursa@localhost", "from near"));
    EXPECT_TRUE(ursa.log.WaitFor([](const SdkEvent& e) { return IsChat(e, "vera", "from near"); }, kWait, mark));
}

TEST_F(SessionLive, AccountsThatAreNoBareNameAreRefusedByEveryOperation)
{
    CTestSession ursa(server, "ursa");
    ASSERT_TRUE(ursa.Connect());
    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect());
    CDararOrivadAriVID& s = ursa.session;
    for (const std::string& account : {std::string("vera/r"), std::string("vera@localhost"), std::string("a@b/r"),
                                       std::string("ve ra"), std::string(""), std::string(250, 'v')}) {
        const struct
        {
            const char* what;
            bool result;
        } calls[] = {
            {"SendChat", s.SendChat(account, "refused")},
            {"SendGameNotice", s.SendGameNotice(account, "n", 1, 1, 7, 3)},
            {"FetchVCard", s.FetchVCard(account)},
            {"AddFriend", s.AddFriend(account, "hi", "n", 1, 1, 1, "1")},
            {"AcceptFriendRequest", s.AcceptFriendRequest(account)},
            {"RemoveFriend", s.RemoveFriend(account)},
            {"UnsubscribeFriend", s.UnsubscribeFriend(account, kGroupFriends)},
            {"RenameFriend", s.RenameFriend(account, "n", 1, 1, 1, "1")},
            {"MoveToBlacklist", s.MoveToBlacklist(account)},
        };
        for (const auto& call : calls)
            EXPECT_FALSE(call.result) << call.what << "(\"" << account << "\"): got true, expected false";
    }
    // The same stream carries a valid chat after the refused ones: none of them went out.
    const size_t mark = vera.IncomingCount();
    EXPECT_TRUE(s.SendChat("vera", "accepted"));
    ASSERT_TRUE(vera.WaitForIncoming({"<body>accepted</body>"}, kWait, mark)) << vera.Received();
    EXPECT_FALSE(vera.WaitForIncoming({"refused"}, 0, mark)) << vera.Received();
}

// A request from someone the own side does not subscribe to waits for the user, also when that
// someone is in the roster table: here a requester who was accepted once, cancelled and asked
// again.
TEST_F(PrivateServer, ARequestAfterACancelWaitsForTheUserAgain)
{
    ASSERT_TRUE(Start(""));
    CTestSession ursa(server, "ursa");
    ASSERT_TRUE(ursa.Connect());
    CWireProbe wendy(server, "wendy", "probe");
    ASSERT_TRUE(wendy.Connect());
    const auto isRequest = [](const SdkEvent& e) { return e.kind == EVT_SUBSCRIPTION_REQUEST && e.account == "wendy"; };

    wendy.SendXml("<presence to='ursa@localhost' type='subscribe'><status>" + Packed("温迪", 801, "first") +
                  "</status></presence>");
    ASSERT_TRUE(ursa.log.WaitFor(isRequest, kWait)) << ursa.log.Describe();
    size_t seen = wendy.IncomingCount();
    ASSERT_TRUE(ursa.session.AcceptFriendRequest("wendy"));
    ASSERT_TRUE(wendy.WaitForIncoming({"from='ursa@localhost'", "type='subscribed'"}, kWait, seen)) << wendy.Received();

    // Cancel and ask again in one write: the server has handled both before ursa answers the
    // first, so the second finds wendy in ursa's roster table (subscription "none").
    const size_t mark = ursa.log.Size();
    seen = wendy.IncomingCount();
    wendy.SendRaw("<presence to='ursa@localhost' type='unsubscribe'/>"
                  "<presence to='ursa@localhost' type='subscribe'><status>" +
                  Packed("温迪", 801, "again") + "</status></presence>");
    const SdkEvent* again = ursa.log.WaitFor(isRequest, kWait, mark);
    ASSERT_TRUE(again) << "got no second request for the user, expected one; " << ursa.log.Describe();
    EXPECT_EQ(again->As<SdkSubscriptionRequestEvent>().requestText, "again");
    // (The item removal that answers the cancel reaches the server after the second request and
    // takes that request with it, so what the user decides now goes nowhere.)
    EXPECT_FALSE(wendy.WaitForIncoming({"from='ursa@localhost'", "type='subscribed'"}, kQuiet, seen))
        << "wendy was granted before ursa decided; got\n"
        << wendy.Received();
}

// A server that takes the roster request and never answers: the login fails after its time
// limit like any failed login, and the next start can begin.
TEST_F(PrivateServer, UnansweredRosterRequestFailsTheLogin)
{
    ASSERT_TRUE(Start("", "silent_roster"));
    CTestSession rita(server, "rita");
    rita.session.SetLoginTimeLimit(2000);
    ASSERT_TRUE(rita.session.Login(0, -1, 0, 0, "rita", "rita-secret", "n", "1", 1, 1, 1, server.host, server.port));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const size_t mark = rita.log.Size();
        ASSERT_TRUE(rita.session.StartSession()) << "attempt " << attempt << ": no start while the login hangs";
        const SdkEvent* first = rita.log.WaitForKind(EVT_CONNECTION, 15000, mark);
        ASSERT_TRUE(first) << "attempt " << attempt << ": got no connection event, expected the login failed";
        EXPECT_EQ(first->As<SdkConnectionEvent>().online, 0) << "attempt " << attempt;
        ASSERT_TRUE(rita.WaitForThreadEnd(kWait)) << "attempt " << attempt << ": the session thread still runs";
        EXPECT_FALSE(rita.session.connected);
    }
}

// A callback that cannot go on holds the client lock: every operation gives up after its bound
// and says so, and sends nothing; once the callback goes on, they work again.
TEST_F(SessionLive, OperationsGiveUpOnABusyClientLock)
{
    auto holding = std::make_unique<CHoldingSession>();
    CHoldingSession& held = *holding;
    CTestSession ursa(server, "ursa", "nick", 1, std::move(holding));
    ASSERT_TRUE(ursa.Connect());
    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect());
    vera.SendRaw(Chat("ursa@localhost", "hold"));
    ASSERT_EQ(WaitForSingleObject(held.entered, kWait), WAIT_OBJECT_0) << "the callback was never called";

    CDararOrivadAriVID& s = ursa.session;
    std::vector<std::unique_ptr<CCallThread>> calls;
    const auto add = [&](const char* what, std::function<bool()> call) {
        calls.push_back(std::make_unique<CCallThread>(what, std::move(call)));
    };
    add("SendOwnPresence", [&] { return s.SendOwnPresence("n", 1, 1, 1, 7, 3); });
    add("UpdateOwnInfo", [&] { return s.UpdateOwnInfo(0, 1, "n", 1, 1, 1, 7, 3); });
    add("SendChat", [&] { return s.SendChat("vera", "during"); });
    add("SendGameNotice", [&] { return s.SendGameNotice("vera", "n", 1, 1, 7, 3); });
    add("FetchVCard", [&] { return s.FetchVCard("vera"); });
    add("AddFriend", [&] { return s.AddFriend("vera", "hi", "n", 1, 1, 1, "1"); });
    add("AcceptFriendRequest", [&] { return s.AcceptFriendRequest("vera"); });
    add("RemoveFriend", [&] { return s.RemoveFriend("vera"); });
    add("UnsubscribeFriend", [&] { return s.UnsubscribeFriend("vera", kGroupFriends); });
    add("RenameFriend", [&] { return s.RenameFriend("vera", "n", 1, 1, 1, "1"); });
    add("MoveToBlacklist", [&] { return s.MoveToBlacklist("vera"); });
    std::vector<HANDLE> threads;
    for (const auto& call : calls)
        threads.push_back(call->thread);
    const DWORD waited = WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, 30000);
    EXPECT_NE(waited, static_cast<DWORD>(WAIT_TIMEOUT)) << "operations still wait for the client lock after 30 s";
    for (const auto& call : calls)
        EXPECT_EQ(call->result, 0) << call->what << ": got " << call->result << ", expected 0 (gave up)";

    SetEvent(held.release);
    calls.clear();
    const size_t mark = vera.IncomingCount();
    EXPECT_TRUE(s.SendChat("vera", "after"));
    ASSERT_TRUE(vera.WaitForIncoming({"<body>after</body>"}, kWait, mark)) << vera.Received();
    EXPECT_FALSE(vera.WaitForIncoming({"during"}, 0, mark)) << "a chat that gave up went out; got\n" << vera.Received();
}

// An exception that escapes a callback ends the connection as a lost one: the offline event is
// queued, the thread ends, and the next start logs in again.
TEST_F(SessionLive, ExceptionOutOfACallbackIsALostConnection)
{
    CTestSession ursa(server, "ursa", "nick", 1, std::make_unique<CFailingSession>());
    ASSERT_TRUE(ursa.Connect());
    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect());
    const size_t mark = ursa.log.Size();
    vera.SendRaw(Chat("ursa@localhost", "throw"));
    ASSERT_TRUE(ursa.log.WaitFor([](const SdkEvent& e) { return IsOnline(e, 0); }, kWait, mark))
        << "got no offline event; " << ursa.log.Describe();
    ASSERT_TRUE(ursa.WaitForThreadEnd(kWait)) << "the session thread still runs";
    EXPECT_FALSE(ursa.session.connected);

    ASSERT_TRUE(ursa.Connect()) << ursa.log.Describe();
    const size_t after = ursa.log.Size();
    vera.SendRaw(Chat("ursa@localhost", "after the failure"));
    EXPECT_TRUE(
        ursa.log.WaitFor([](const SdkEvent& e) { return IsChat(e, "vera", "after the failure"); }, kWait, after))
        << ursa.log.Describe();
}

// A session thread stuck in its connect outlasts the stop's ten seconds. The session lets go
// of it: the thread keeps its client, the session is released and destroyed, and when the
// connect finally goes through the thread closes that connection and ends on its own.
TEST(SessionStop, ThreadLeftByATimedOutStopEndsWithItsOwnClient)
{
    CBlackholeServer blackhole;
    ASSERT_GT(blackhole.port, 0) << "no listener";
    {
        CDararOrivadAriVID session;
        ASSERT_TRUE(StartAgainst(session, blackhole.port));
        ASSERT_TRUE(blackhole.WaitForConnectAttempt(kWait)) << "the session thread never tried to connect";
        session.StopSession();
        EXPECT_FALSE(session.IsSessionThreadRunning()) << "the session still counts the thread it let go";
        EXPECT_FALSE(session.initialised) << "got initialised, expected no client left";
        EXPECT_FALSE(session.StartSession()) << "a start without a client";
        EXPECT_FALSE(session.SendChat("dave", "x"));
        session.ReleaseClient();
    }
    blackhole.Accept();
    const int bytes = blackhole.WaitForClose(60000);
    EXPECT_GT(bytes, 0) << "got " << bytes << ", expected the thread to open its stream and close the connection";
}
