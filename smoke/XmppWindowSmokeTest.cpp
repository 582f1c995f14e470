// The Winelib path end to end: a real window on this thread, gloox (native Linux) on another,
// logging in to the test server over TLS with the certificate checked against the test CA,
// and the roster handed back to the window by a posted message.
#include "BeginNativeHeaders.h"
#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/rostermanager.h>
#include <gloox/rosterlistener.h>
#include <gloox/tlsdefault.h>
#include "EndNativeHeaders.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "WinTest.h"

namespace {

const UINT WM_ROSTER_READY = WM_APP + 1;

struct LoginResult
{
    std::atomic<bool> tlsChecked{false};
    std::atomic<int> certStatus{-1};
    std::atomic<int> disconnectError{-1};
    std::mutex lock;
    std::map<std::string, std::string> roster;  // bare JID to name
};

class SmokeClient : public gloox::ConnectionListener, public gloox::RosterListener
{
public:
    SmokeClient(const std::string& user, const std::string& password, HWND window, LoginResult& result)
        : m_client(gloox::JID(user + "@" + Env("SUITE_XMPP_HOST") + "/smoke"), password,
                   std::atoi(Env("SUITE_XMPP_PORT").c_str())),
          m_window(window),
          m_result(result)
    {
        m_client.setTls(gloox::TLSRequired);
        // gloox 1.0.24 does not pass ClientBase::setCACerts on to its GnuTLS client, which then
        // trusts nothing: build the TLS object here and give it the CA list after init().
        // The client takes ownership of it.
        auto* tls = new gloox::TLSDefault(&m_client, m_client.server(), gloox::TLSDefault::VerifyingClient);
        tls->init();
        tls->setCACerts({Env("SUITE_XMPP_CA")});
        m_client.setEncryptionImpl(tls);
        m_client.registerConnectionListener(this);
        m_client.rosterManager()->registerRosterListener(this, false);
    }
    void Run() { m_client.connect(true); }
    static std::string Env(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? value : "";
    }

    // gloox::ConnectionListener
    void onConnect() override {}
    void onDisconnect(gloox::ConnectionError error) override { m_result.disconnectError = error; }
    bool onTLSConnect(const gloox::CertInfo& info) override
    {
        m_result.tlsChecked = true;
        m_result.certStatus = info.status;
        return info.status == gloox::CertOk;
    }

    // gloox::RosterListener
    void handleRoster(const gloox::Roster& roster) override
    {
        {
            std::lock_guard<std::mutex> guard(m_result.lock);
            for (const auto& [jid, item] : roster)
                m_result.roster[jid] = item->name();
        }
        PostMessageA(m_window, WM_ROSTER_READY, 0, 0);
        m_client.disconnect();
    }
    void handleItemAdded(const gloox::JID&) override {}
    void handleItemSubscribed(const gloox::JID&) override {}
    void handleItemRemoved(const gloox::JID&) override {}
    void handleItemUpdated(const gloox::JID&) override {}
    void handleItemUnsubscribed(const gloox::JID&) override {}
    void handleRosterPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                              const std::string&) override
    {}
    void handleSelfPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                            const std::string&) override
    {}
    bool handleSubscriptionRequest(const gloox::JID&, const std::string&) override { return false; }
    bool handleUnsubscriptionRequest(const gloox::JID&, const std::string&) override { return false; }
    void handleNonrosterPresence(const gloox::Presence&) override {}
    void handleRosterError(const gloox::IQ&) override {}

private:
    gloox::Client m_client;
    HWND m_window;
    LoginResult& m_result;
};

DWORD WINAPI SessionThread(LPVOID client)
{
    static_cast<SmokeClient*>(client)->Run();
    return 0;
}

class XmppWindowSmoke : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (SmokeClient::Env("SUITE_XMPP_PORT").empty())
            GTEST_SKIP() << "no test XMPP server (run under scripts/with-desktop --xmpp)";
    }
    // Logs in from a session thread while this thread pumps the window's messages.
    bool Login(const std::string& user, const std::string& password, LoginResult& result)
    {
        bool rosterPosted = false;
        wintest::TestWindow window("xmpp smoke", 200, 100, [&](HWND, UINT message, WPARAM, LPARAM, LRESULT* answer) {
            if (message != WM_ROSTER_READY)
                return false;
            rosterPosted = true;
            *answer = 0;
            return true;
        });
        if (!IsWindow(window.Handle()))
            return false;
        SmokeClient client(user, password, window.Handle(), result);
        // CreateThread, not std::thread: in Winelib a bare pthread has no Wine thread state, and
        // its first Win32 call (here PostMessage) crashes.
        HANDLE session = CreateThread(nullptr, 0, SessionThread, &client, 0, nullptr);
        if (!session)
            return false;
        // Waits for the roster's message itself: the disconnect that follows it on the session
        // thread may be seen before the posted message is pumped. Only the thread's end shows
        // that no message is coming, and whatever it posted before is pumped then.
        wintest::WaitUntil(
            [&] {
                if (rosterPosted)
                    return true;
                if (WaitForSingleObject(session, 0) != WAIT_OBJECT_0)
                    return false;
                wintest::PumpMessages(0);
                return true;
            },
            15000);
        WaitForSingleObject(session, 15000);
        CloseHandle(session);
        return rosterPosted;
    }
};

TEST_F(XmppWindowSmoke, LogsInOverVerifiedTlsAndReceivesRoster)
{
    LoginResult result;
    ASSERT_TRUE(Login("alice", "alice-secret", result)) << "got disconnect error " << result.disconnectError;
    EXPECT_TRUE(result.tlsChecked);
    EXPECT_EQ(result.certStatus, gloox::CertOk);
    std::lock_guard<std::mutex> guard(result.lock);
    ASSERT_EQ(result.roster.size(), 1u);
    EXPECT_EQ(result.roster.begin()->first, "bob@" + SmokeClient::Env("SUITE_XMPP_HOST"));
    EXPECT_EQ(result.roster.begin()->second, "Bob");
}

TEST_F(XmppWindowSmoke, WrongPasswordIsRefused)
{
    LoginResult result;
    EXPECT_FALSE(Login("alice", "not-the-password", result));
    EXPECT_EQ(result.disconnectError, gloox::ConnAuthenticationFailed);
}

// The Winelib resource path: a UTF-8 script compiled by wrc in code page 936.
TEST(WinelibResources, ChineseStringLoadsAsGbk)
{
    char text[32] = {};
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 100, text, sizeof text), 0);
    EXPECT_STREQ(text, "\xBA\xC3\xD3\xD1");  // "好友"
}

}  // namespace
