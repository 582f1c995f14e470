// What the session tests against the test server share: its address from the environment,
// a log that collects a session's events as they are queued, and a raw gloox client that
// shows what a peer sees on the wire.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DararOrivadAriVID.h"

// Win32 clocks: <chrono> cannot be compiled with the GBK execution character set.
inline void PauseMs(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

inline uint64_t NowMs() { return GetTickCount64(); }

// Asks `condition` every 10 ms until it holds or `timeoutMs` pass; its last answer.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs);

// A session against a server of the test's own on this machine's port: the login, then the
// start. The server need not be an XMPP server.
bool StartAgainst(CDararOrivadAriVID& session, int port);

struct tagTestServer
{
    std::string host;
    int port = 0;
    std::string caFile;
    std::string dir;
};

// false when the environment names no test server (run under scripts/with-desktop --xmpp).
bool TestServerFromEnvironment(tagTestServer& server);

// Runs scripts/xmpp-server for a private server instance, with the server modules of
// tools/xmpp/modules named in `modules` (space-separated) added; returns its exit code.
int RunServerScript(const std::string& command, const std::string& dir, int port, const std::string& certificate,
                    const std::string& modules = "");

// A loopback listener written as a Python script: the script prints its port first, then reads
// commands from its input and prints numbers, one a line. Ends with the object.
class CListenerScript
{
public:
    explicit CListenerScript(const char* script);
    ~CListenerScript();
    CListenerScript(const CListenerScript&) = delete;
    CListenerScript& operator=(const CListenerScript&) = delete;
    int port = 0;

protected:
    void Command(const char* line);
    // The next number the script prints, or -1 when none comes within the time.
    int ReadNumber(int timeoutMs);

private:
    int m_pid = -1;
    int m_commands = -1;
    int m_reports = -1;
};

// A loopback TCP port that accepts connections and never says a word.
class CSilentServer : public CListenerScript
{
public:
    CSilentServer();
};

// A loopback TCP port whose queue of connections waiting to be accepted is full, so a connect
// to it hangs (the SYN is dropped) until Accept lets every waiting connection in. It then reads
// the connection to its end.
class CBlackholeServer : public CListenerScript
{
public:
    CBlackholeServer();
    // Waits until a connection to the port hangs in its connect (SYN sent, no answer).
    bool WaitForConnectAttempt(int timeoutMs);
    void Accept() { Command("accept\n"); }
    // Waits for the connection that Accept let in to close; the bytes it sent, or -1.
    int WaitForClose(int timeoutMs) { return ReadNumber(timeoutMs); }
};

// A loopback server that answers the client's stream header with its own and, before any TLS,
// with stream features nested `depth` elements deep. It then reads the connection to its end.
class CDeepFeaturesServer : public CListenerScript
{
public:
    explicit CDeepFeaturesServer(int depth);
    // 1 when the client sent a policy-violation stream error before it closed, 0 when it closed
    // without one, -1 when it did not close within the time.
    int WaitForStreamError(int timeoutMs) { return ReadNumber(timeoutMs); }
};

// Collects the events of one session queue; waits poll the queue as the friends window does.
class CEventLog
{
public:
    explicit CEventLog(SdkEventQueue& queue) : m_queue(queue) {}

    // The first collected event (from index `from` on) that matches, waiting up to timeoutMs.
    const SdkEvent* WaitFor(const std::function<bool(const SdkEvent&)>& match, int timeoutMs, size_t from = 0);
    const SdkEvent* WaitForKind(int32_t kind, int timeoutMs, size_t from = 0);
    // Collects for a while and returns every event of the kind seen so far.
    std::vector<const SdkEvent*> OfKind(int32_t kind);
    void CollectFor(int milliseconds);
    size_t Size() const { return m_events.size(); }
    const SdkEvent& At(size_t i) const { return *m_events[i]; }
    std::string Describe() const;

private:
    void Collect();

    SdkEventQueue& m_queue;
    std::vector<std::unique_ptr<SdkEvent>> m_events;
};

// A session logged in as a fixture account (password "<account>-secret"), optionally of a
// class derived from the session's.
class CTestSession
{
public:
    CTestSession(const tagTestServer& server, const std::string& account, const std::string& nickname = "nick",
                 int32_t userId = 1, std::unique_ptr<CDararOrivadAriVID> custom = nullptr);
    ~CTestSession();
    // Starts the session and waits for the online event.
    bool Connect(int timeoutMs = 10000);
    // Waits until the session thread has ended.
    bool WaitForThreadEnd(int timeoutMs);

private:
    std::unique_ptr<CDararOrivadAriVID> m_session;

public:
    CDararOrivadAriVID& session;
    CEventLog log;
    bool loggedIn = false;
};

// A plain gloox client for the peer's side: records every incoming stanza as XML text.
class CWireProbe : gloox::ConnectionListener, gloox::LogHandler
{
public:
    CWireProbe(const tagTestServer& server, const std::string& account, const std::string& resource);
    ~CWireProbe() override;
    bool Connect(int timeoutMs = 10000);
    // Sends one stanza given as XML text.
    void SendXml(const std::string& xml);
    // Sends the text as it stands, unparsed, in one write: stanzas no parser of ours could build.
    void SendRaw(const std::string& text);
    // Whether an incoming stanza holding every one of the texts arrived within the time, among
    // the stanzas received from the `from`th on.
    bool WaitForIncoming(const std::vector<std::string>& texts, int timeoutMs, size_t from = 0);
    size_t IncomingCount();
    std::string FullJid() const;
    // Every stanza received so far, for failure messages.
    std::string Received();

private:
    void onConnect() override { m_online = true; }
    void onDisconnect(gloox::ConnectionError) override { m_online = false; }
    // The probe only talks to the project's own test server and takes its certificate as it is.
    bool onTLSConnect(const gloox::CertInfo&) override { return true; }
    void handleLog(gloox::LogLevel, gloox::LogArea area, const std::string& message) override;

    class CRawClient;
    std::unique_ptr<CRawClient> m_client;
    std::mutex m_lock;
    std::vector<std::string> m_incoming;
    std::atomic<bool> m_online{false};
    std::atomic<bool> m_stop{false};
    static DWORD WINAPI ReceiveThread(LPVOID self);
    // A Win32 thread: Wine cannot dispatch exceptions (or run Win32 calls) on a bare pthread.
    HANDLE m_thread = nullptr;
};
