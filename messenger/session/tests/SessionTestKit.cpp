/*
 * Gives the session tests their surroundings: servers to connect to, a record of what a session
 * reports, and a second client that sees the wire from the other end. The scripted servers are
 * child Python processes driven over two pipes, and their constructor waits for the script to
 * print its port. CTestSession logs in when built and connects on request, and its CEventLog moves
 * events out of the session's queue whenever a test asks. CWireProbe receives on a thread of its
 * own, so one mutex covers its sends, its receives and the list of stanzas.
 */
#include "SessionTestKit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <poll.h>
#include <unistd.h>
#include <sys/wait.h>
#include <signal.h>

#include "BeginNativeHeaders.h"
#include <gloox/parser.h>
#include <gloox/taghandler.h>
#include "EndNativeHeaders.h"

bool PollUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is asked before the clock, so a zero timeout still gets a real answer. Once
    // the deadline has passed it is asked a second time, so a change between the two checks
    // counts. It must therefore bear being called repeatedly, even twice in a row.
    const uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (NowMs() >= deadline)
            return condition();
        PauseMs(10);
    }
}

bool StartAgainst(CDararOrivadAriVID& session, int port)
{
    session.SetCACertFiles({"unused.crt"});
    return session.Login(0, -1, 0, 0, "rita", "rita-secret", "n", "1", 1, 1, 1, "localhost", port) &&
           session.StartSession();
}

bool TestServerFromEnvironment(tagTestServer& server)
{
    const char* host = std::getenv("SUITE_XMPP_HOST");
    const char* port = std::getenv("SUITE_XMPP_PORT");
    const char* ca = std::getenv("SUITE_XMPP_CA");
    // A variable that is set but empty counts as missing. `server` is not touched before this
    // check, so on false it keeps what the caller had in it.
    if (!host || !port || !ca || !*host || !*port || !*ca)
        return false;
    server.host = host;
    server.port = std::atoi(port);
    server.caFile = ca;
    const char* dir = std::getenv("SUITE_XMPP_DIR");
    // The directory is optional: without it the server still counts as found, and `dir` is empty.
    server.dir = dir ? dir : "";
    return true;
}

// The script is a Unix program: run it with fork and exec, not through Wine's cmd.
int RunServerScript(const std::string& command, const std::string& dir, int port, const std::string& certificate,
                    const std::string& modules)
{
    const std::string script = std::string(SUITE_SOURCE_ROOT) + "/scripts/xmpp-server";
    const pid_t child = fork();
    if (child == 0) {
        // The environment is changed in the child, after the fork, so the SUITE_XMPP_* values that
        // TestServerFromEnvironment reads in the test process stay as they were. Port and
        // certificate are unset when not given; otherwise the script would inherit those of the
        // shared test server.
        setenv("SUITE_XMPP_DIR", dir.c_str(), 1);
        if (port > 0)
            setenv("SUITE_XMPP_PORT", std::to_string(port).c_str(), 1);
        else
            unsetenv("SUITE_XMPP_PORT");
        if (!certificate.empty())
            setenv("SUITE_XMPP_CERT", certificate.c_str(), 1);
        else
            unsetenv("SUITE_XMPP_CERT");
        setenv("SUITE_XMPP_MODULES", modules.c_str(), 1);
        execl("/bin/bash", "bash", script.c_str(), command.c_str(), static_cast<char*>(nullptr));
        // Reached when exec fails. _exit leaves without running the test process's exit handlers
        // or flushing its copied stdio buffers a second time; 127 is the shell's code for a
        // command that was not found.
        _exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // A script ended by a signal has no exit code and gives -1, the same as a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The script is a Unix program: fork and exec, with a pipe each way.
CListenerScript::CListenerScript(const char* script)
{
    // In each pair, index 0 is the end to read and index 1 the end to write. If a pipe cannot be
    // made, the members keep their initial values, so `port` stays 0 and ReadNumber answers -1 at
    // once.
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0)
        return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // The child must drop its copy of the write end: while it held one, the script would never
        // see the end of its own input.
        close(toChild[1]);
        close(fromChild[0]);
        execl("/usr/bin/python3", "python3", "-c", script, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent gives up the child's ends even when the fork failed. With the write end of the
    // report pipe closed here, a script that dies makes read return 0, and ReadNumber fails at
    // once and does not wait out its time.
    close(toChild[0]);
    close(fromChild[1]);
    m_commands = toChild[1];
    m_reports = fromChild[0];
    if (child < 0)
        return;
    m_pid = child;
    // Blocks until the script listens, since it prints the port after listen. A script that fails
    // to start leaves -1 here.
    port = ReadNumber(10000);
}

CListenerScript::~CListenerScript()
{
    if (m_commands >= 0)
        close(m_commands);
    if (m_reports >= 0)
        close(m_reports);
    if (m_pid > 0) {
        // The scripts can sleep or wait on a socket for up to two minutes, so the signal comes
        // before the wait. waitpid then collects the child, which would otherwise remain as a
        // zombie until the test process ends.
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void CListenerScript::Command(const char* line)
{
    // The text must carry its own newline, because the script side waits in readline.
    const size_t length = std::strlen(line);
    if (m_commands >= 0 && write(m_commands, line, length) != static_cast<ssize_t>(length))
        return;
}

int CListenerScript::ReadNumber(int timeoutMs)
{
    pollfd readable{};
    readable.fd = m_reports;
    readable.events = POLLIN;
    char text[32] = {};
    size_t used = 0;
    const uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs);
    while (m_reports >= 0 && used + 1 < sizeof text) {
        // The limit covers the whole line, not each byte: poll gets what is left of it. With 10000
        // ms allowed and 9990 gone, the next byte has 10 ms to come.
        const uint64_t now = NowMs();
        if (now >= deadline || poll(&readable, 1, static_cast<int>(deadline - now)) <= 0)
            return -1;
        // Reading single bytes stops exactly at the newline, so a number printed later stays in
        // the pipe for the next call. The loop condition keeps the last of the 32 bytes zero for
        // atoi, which limits a line to 31 characters.
        if (read(m_reports, text + used, 1) != 1)
            return -1;
        if (text[used++] == '\n')
            return std::atoi(text);
    }
    return -1;
}

// Binding to port 0 lets the kernel pick a free port, and the flush is needed because Python
// buffers output to a pipe. The script never calls accept: the kernel completes the handshake for
// connections in the backlog, so a client gets connected and then hears nothing.
CSilentServer::CSilentServer()
    : CListenerScript("import socket, sys, time\n"
                      "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)\n"
                      "print(s.getsockname()[1], flush=True)\n"
                      "time.sleep(120)\n")
{}

// The accept queue is filled by a connection of the script's own, so the next connect's SYN is
// dropped; "accept" on its input lets the waiting connections in.
CBlackholeServer::CBlackholeServer()
    : CListenerScript("import socket, sys\n"
                      "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(0)\n"
                      "filler = socket.create_connection(s.getsockname())\n"
                      "print(s.getsockname()[1], flush=True)\n"
                      "sys.stdin.readline()\n"
                      "s.settimeout(120)\n"
                      "mine, _ = s.accept()\n"
                      "theirs, _ = s.accept()\n"
                      "total = 0\n"
                      "while True:\n"
                      "    data = theirs.recv(65536)\n"
                      "    if not data: break\n"
                      "    total += len(data)\n"
                      "print(total, flush=True)\n")
{}

// Depth 3 puts <x><x><x></x></x></x> between the features tags. Socket errors, the 60 second
// timeout among them, are swallowed so that the script still prints its verdict on what it has
// received. The text built here is a temporary, which lives until the base constructor has
// returned, and by then the child has its own copy.
CDeepFeaturesServer::CDeepFeaturesServer(int depth)
    : CListenerScript(("import socket, sys\n"
                       "depth = " +
                       std::to_string(depth) +
                       "\n"
                       "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(1)\n"
                       "print(s.getsockname()[1], flush=True)\n"
                       "c, _ = s.accept(); c.settimeout(60)\n"
                       "got = b''\n"
                       "try:\n"
                       "    c.recv(65536)\n"
                       "    c.sendall(b\"<?xml version='1.0'?><stream:stream xmlns='jabber:client' \"\n"
                       "              b\"xmlns:stream='http://etherx.jabber.org/streams' from='localhost' id='1' \"\n"
                       "              b\"version='1.0'><stream:features>\" + b'<x>' * depth + b'</x>' * depth +\n"
                       "              b\"</stream:features>\")\n"
                       "except OSError:\n"
                       "    pass\n"
                       "try:\n"
                       "    while True:\n"
                       "        data = c.recv(65536)\n"
                       "        if not data: break\n"
                       "        got += data\n"
                       "except OSError:\n"
                       "    pass\n"
                       "print(1 if b'policy-violation' in got else 0, flush=True)\n")
                          .c_str())
{}

// /proc/net/tcp lists each socket as "sl local rem st ...", addresses as hex IP:port, and
// state 02 for SYN_SENT.
bool CBlackholeServer::WaitForConnectAttempt(int timeoutMs)
{
    char remote[32];
    std::snprintf(remote, sizeof remote, "0100007F:%04X", port);
    return PollUntil(
        [&] {
            FILE* table = std::fopen("/proc/net/tcp", "r");
            if (!table)
                return false;
            char line[512];
            bool found = false;
            while (!found && std::fgets(line, sizeof line, table)) {
                char local[64] = {}, other[64] = {}, state[8] = {};
                // The heading line also yields three words, but they match neither comparison. The
                // state has to be compared too, because the script's own filler connection has the
                // same remote address and is already established.
                if (std::sscanf(line, "%*s %63s %63s %7s", local, other, state) == 3)
                    found = std::strcmp(other, remote) == 0 && std::strcmp(state, "02") == 0;
            }
            std::fclose(table);
            return found;
        },
        timeoutMs);
}

// ---- CEventLog ----------------------------------------------------------------------------

void CEventLog::Collect()
{
    // Events are moved in and none is removed, and each lives in its own heap object. The pointers
    // handed out by WaitFor and OfKind therefore stay valid while the vector grows, for as long as
    // the log exists.
    for (auto& event : m_queue.TakeAll())
        m_events.push_back(std::move(event));
}

const SdkEvent* CEventLog::WaitFor(const std::function<bool(const SdkEvent&)>& match, int timeoutMs, size_t from)
{
    const SdkEvent* found = nullptr;
    PollUntil(
        [&] {
            Collect();
            // Each round scans again from `from`, so `match` can see an event several times.
            // Nothing is marked as used: to wait for a second event of the same sort, pass a
            // `from` beyond the first.
            for (size_t i = from; i < m_events.size() && !found; ++i)
                if (match(*m_events[i]))
                    found = m_events[i].get();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

const SdkEvent* CEventLog::WaitForKind(int32_t kind, int timeoutMs, size_t from)
{
    return WaitFor([kind](const SdkEvent& event) { return event.kind == kind; }, timeoutMs, from);
}

std::vector<const SdkEvent*> CEventLog::OfKind(int32_t kind)
{
    // Takes in what is queued at this moment without waiting. To show that an event did not come,
    // call CollectFor first.
    Collect();
    std::vector<const SdkEvent*> found;
    for (const auto& event : m_events)
        if (event->kind == kind)
            found.push_back(event.get());
    return found;
}

void CEventLog::CollectFor(int milliseconds)
{
    PauseMs(milliseconds);
    Collect();
}

std::string CEventLog::Describe() const
{
    // Lists the events collected so far; those still in the queue are not shown.
    std::ostringstream text;
    for (const auto& event : m_events)
        text << "[" << event->kind << " " << event->account << "] ";
    return text.str();
}

// ---- CTestSession -------------------------------------------------------------------------

CTestSession::CTestSession(const tagTestServer& server, const std::string& account, const std::string& nickname,
                           int32_t userId, std::unique_ptr<CDararOrivadAriVID> custom)
    : m_session(custom ? std::move(custom) : std::make_unique<CDararOrivadAriVID>()),
      session(*m_session),
      log(session.Events())
{
    // `session` and `log` refer into m_session, which the class declares first, so it is built
    // before them and destroyed after them. Keep that order.
    session.SetCACertFiles({server.caFile});
    // A constructor cannot return the failure, so it is kept for the test to check, and Connect
    // refuses to start without it.
    loggedIn = session.Login(0, -1, 7, 3, account, account + "-secret", nickname, "1", userId, 9, 100, server.host,
                             server.port);
}

CTestSession::~CTestSession()
{
    session.StopSession();
    session.ReleaseClient();
}

bool CTestSession::Connect(int timeoutMs)
{
    // Taken before the start, so that connection events already collected from an earlier Connect
    // are passed over.
    const size_t from = log.Size();
    if (!loggedIn || !session.StartSession())
        return false;
    // Any connection event ends the wait, so a refused login that reports offline gives false at
    // once and not after the timeout.
    const SdkEvent* event = log.WaitFor([](const SdkEvent& e) { return e.kind == EVT_CONNECTION; }, timeoutMs, from);
    return event && event->As<SdkConnectionEvent>().online == 1;
}

bool CTestSession::WaitForThreadEnd(int timeoutMs)
{
    return PollUntil([&] { return !session.IsSessionThreadRunning(); }, timeoutMs);
}

// ---- CWireProbe ---------------------------------------------------------------------------

namespace {

class CTagCatcher : public gloox::TagHandler
{
public:
    void handleTag(gloox::Tag* tag) override { caught.reset(tag); }
    std::unique_ptr<gloox::Tag> caught;
};

}  // namespace

// gloox keeps its unchecked send for subclasses.
class CWireProbe::CRawClient : public gloox::Client
{
public:
    using gloox::Client::Client;
    void SendRaw(const std::string& text) { send(text); }
};

CWireProbe::CWireProbe(const tagTestServer& server, const std::string& account, const std::string& resource)
{
    m_client = std::make_unique<CRawClient>(gloox::JID(account + "@" + server.host + "/" + resource),
                                            account + "-secret", server.port);
    m_client->setTls(gloox::TLSRequired);
    m_client->setCACerts({server.caFile});
    // With gloox's own roster handling off, the roster request is the one that Connect sends,
    // under an id it can wait for.
    m_client->disableRoster();
    m_client->registerConnectionListener(this);
    m_client->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaXmlIncoming, this);
}

CWireProbe::~CWireProbe()
{
    // The order matters: the thread must be gone before disconnect, which uses the client without
    // the lock. Disconnecting in the body also means that its callbacks still find the members
    // they write to.
    m_stop = true;
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    m_client->disconnect();
}

DWORD WINAPI CWireProbe::ReceiveThread(LPVOID self)
{
    auto* probe = static_cast<CWireProbe*>(self);
    while (!probe->m_stop) {
        {
            std::lock_guard<std::mutex> hold(probe->m_lock);
            // gloox calls the handlers from inside recv, so they run with the lock held and must
            // not take it again. The timeout is in microseconds, so a quiet connection gives up
            // the lock after about 20 ms.
            if (probe->m_client->recv(20000) != gloox::ConnNoError)
                break;
        }
        PauseMs(1);  // lets SendXml and WaitForIncoming take the lock
    }
    return 0;
}

bool CWireProbe::Connect(int timeoutMs)
{
    // With false, connect returns without entering gloox's blocking receive loop; the login then
    // proceeds through the recv calls of the thread started below.
    if (!m_client->connect(false))
        return false;
    m_thread = CreateThread(nullptr, 0, &CWireProbe::ReceiveThread, this, 0, nullptr);
    if (!m_thread)
        return false;
    PollUntil([&] { return m_online.load(); }, timeoutMs);
    // The server delivers subscription answers only to resources that asked for the roster.
    if (m_online)
        SendXml("<iq type='get' id='probe-roster'><query xmlns='jabber:iq:roster'/></iq>");
    // This wait has a timeout of its own, so the whole call can take twice timeoutMs.
    return m_online && WaitForIncoming({"id='probe-roster'", "type='result'"}, timeoutMs);
}

void CWireProbe::SendXml(const std::string& xml)
{
    // The parser takes its first element for a stream root: give it one, keep the child.
    CTagCatcher catcher;
    // With false the parser leaves the finished tag to its handler, whose unique_ptr then owns it.
    // With true both would delete it.
    gloox::Parser parser(&catcher, false);
    std::string data = "<probe>" + xml + "</probe>";
    parser.feed(data);
    // Malformed XML or text without an element is dropped silently. Of several elements, the first
    // is sent.
    if (!catcher.caught || catcher.caught->children().empty())
        return;
    // The client's send deletes the tag it is given, while the catcher still owns the parsed tree,
    // so it has to get a copy.
    gloox::Tag* stanza = catcher.caught->children().front()->clone();
    std::lock_guard<std::mutex> hold(m_lock);
    m_client->send(stanza);
}

void CWireProbe::SendRaw(const std::string& text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_client->SendRaw(text);
}

void CWireProbe::handleLog(gloox::LogLevel, gloox::LogArea area, const std::string& message)
{
    if (area == gloox::LogAreaXmlIncoming)
        m_incoming.push_back(message);  // called on the probe's thread, under m_lock
}

bool CWireProbe::WaitForIncoming(const std::vector<std::string>& texts, int timeoutMs, size_t from)
{
    return PollUntil(
        [&] {
            std::lock_guard<std::mutex> hold(m_lock);
            for (size_t i = from; i < m_incoming.size(); ++i) {
                // The texts must all be in the same stanza, in whatever order; being spread over
                // two does not count.
                bool all = true;
                for (const std::string& text : texts)
                    all = all && m_incoming[i].find(text) != std::string::npos;
                if (all)
                    return true;
            }
            return false;
        },
        timeoutMs);
}

// Take this count before an action and pass it as `from`, so that WaitForIncoming ignores the
// stanzas that came earlier.
size_t CWireProbe::IncomingCount()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_incoming.size();
}

std::string CWireProbe::FullJid() const { return m_client->jid().full(); }

std::string CWireProbe::Received()
{
    std::lock_guard<std::mutex> hold(m_lock);
    std::string all;
    for (const std::string& stanza : m_incoming)
        all += stanza + "\n";
    return all;
}
