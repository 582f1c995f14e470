// Measuring run of chat between two messengers' conversations, against the test server
// (scripts/with-desktop --xmpp scripts/wine-run build/winelib/messenger/windows/tests/conversation_bench):
// the receiving side drains its session's queue and shows each chat in its conversation as the
// friends window does. Figures, each beside its yardstick in the same run (the sessions alone,
// no windows): messages a second shown, for a burst of chat bodies from the peer's session; and
// the median time from a send in the sending conversation window (typed text, its send button)
// to the message shown in the other, both windows in this one thread.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ChatBody.h"
#include "ConversationHost.h"
#include "FaceImgMgr.h"
#include "IncomingChat.h"
#include "MIVO_SendDlg.h"
#include "MessengerConfig.h"
#include "Resource.h"
#include "SessionTestKit.h"
#include "SettingsFile.h"
#include "WinTest.h"

namespace {

double Now() { return wintest::PerformanceMs(); }

class NoSettings : public ISettingsFile
{
public:
    std::string ReadString(const char*, const char*, const char* fallback, unsigned) override { return fallback; }
    bool WriteString(const char*, const char*, const char*) override { return true; }
};

struct tagChatSide
{
    explicit tagChatSide(CDararOrivadAriVID& session)
        : chat(session), context{chat, config, settings, format, format2, faces, PROGRAM_FOLDER, {}}
    {
        format.cbSize = sizeof format;
        format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET;
        format.yHeight = 210;
        format.bCharSet = 134;
        lstrcpynA(format.szFaceName, "宋体", LF_FACESIZE);
        CSendEditDlg::ToCharFormat2(format2, format);
    }
    CSessionChat chat;
    tagMessengerConfig config;
    NoSettings settings;
    CHARFORMATA format{};
    CHARFORMAT2A format2{};
    CFaceImgMgr faces;
    tagConversationContext context;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The receiver's queue drained as the friends window drains it; true once `wanted` chats came.
size_t DrainChats(CDararOrivadAriVID& receiver, CConversationHost* host)
{
    size_t chats = 0;
    receiver.Events().Drain([&](const SdkEvent& event) {
        if (event.kind != EVT_CHAT_MESSAGE)
            return;
        ++chats;
        if (host)
            HandleIncomingChat(*host, event.account, event.As<SdkChatEvent>().body);
    });
    return chats;
}

struct tagFigures
{
    double perSecond = 0;
    double medianMs = 0;
    size_t shown = 0;
};

// A burst of `burst` chat bodies from the peer's session, drained as the friends window drains
// its queue (all that is queued, then the window paints), then `singles` messages sent one at a
// time with `send`, each timed to the moment it is shown; `host` null measures the sessions alone.
tagFigures Measure(CDararOrivadAriVID& peer, CDararOrivadAriVID& receiver, CConversationHost* host,
                   const std::function<void(int)>& send, int burst, int singles)
{
    tagFigures figures;
    DrainChats(receiver, host);
    tagCharFormat60 format{};
    format.cbSize = sizeof format;
    const double start = Now();
    for (int i = 0; i < burst; ++i)
        peer.SendChat("dave", WriteChatBody("Erin", std::tm{}, format, "burst " + std::to_string(i) + " <005> <012>"));
    while (figures.shown < static_cast<size_t>(burst) && Now() - start < 60000) {
        figures.shown += DrainChats(receiver, host);
        wintest::PumpMessages(0);
        ::Sleep(1);
    }
    figures.perSecond = figures.shown * 1000.0 / (Now() - start);

    std::vector<double> latencies;
    for (int i = 0; i < singles; ++i) {
        const double sent = Now();
        send(i);
        size_t got = 0;
        while (got == 0 && Now() - sent < 5000) {
            got = DrainChats(receiver, host);
            if (!got)
                ::Sleep(1);
        }
        if (got)
            latencies.push_back(Now() - sent);
        wintest::PumpMessages(0);
    }
    figures.medianMs = Median(latencies);
    return figures;
}

}  // namespace

int main()
{
    tagTestServer server;
    if (!TestServerFromEnvironment(server)) {
        std::printf("no test XMPP server (run under scripts/with-desktop --xmpp)\n");
        return 2;
    }
    OleInitialize(nullptr);
    ::LoadLibraryA("riched20.dll");
    CTestSession receiver(server, "dave", "Dave");
    CTestSession sender(server, "erin", "Erin");
    if (!receiver.Connect() || !sender.Connect()) {
        std::printf("the fixture accounts did not log in\n");
        return 1;
    }
    const int burst = 300, singles = 60;

    const tagFigures raw = Measure(
        sender.session, receiver.session, nullptr,
        [&](int i) {
            sender.session.SendChat("dave",
                                    WriteChatBody("Erin", std::tm{}, tagCharFormat60{}, "raw " + std::to_string(i)));
        },
        burst, singles);

    tagChatSide senderSide(sender.session), receiverSide(receiver.session);
    wintest::TestWindow friendsWindow("friends", 200, 100);
    CWnd* friends = CWnd::FromHandle(friendsWindow.Handle());
    CConversationHost host(receiverSide.context, *friends);
    FriendEntry erin;
    erin.account = "erin";
    erin.nickname = "Erin";
    host.SetFinders(
        [&](const std::string& account) { return account == "erin" ? &erin : nullptr; },
        [&](const CMIVO_SendDlg* conversation) { return erin.conversation == conversation ? &erin : nullptr; });
    CConversationHost senderHost(senderSide.context, *friends);
    FriendEntry dave;
    dave.account = "dave";
    dave.nickname = "Dave";
    CMIVO_SendDlg* conversation = senderHost.Open(dave, false);
    if (!conversation) {
        std::printf("no conversation window\n");
        return 1;
    }
    HWND input = conversation->InputPane().Input().GetSafeHwnd();
    HWND sendButton = wintest::Child(conversation->GetSafeHwnd(), IDC_CHAT_SEND);
    const tagFigures windows = Measure(
        sender.session, receiver.session, &host,
        [&](int i) {
            const std::string text = "message " + std::to_string(i) + " <005> <012>";
            ::SetWindowTextA(input, text.c_str());
            wintest::PressButton(sendButton);
        },
        burst, singles);

    std::printf("burst of %d from the peer's session, shown: %zu, %.0f messages/s (target 50/s); yardstick, the "
                "sessions alone: %.0f/s\n",
                burst, windows.shown, windows.perSecond, raw.perSecond);
    std::printf("sent from a conversation window to shown in the other, median of %d: %.1f ms (target 100 ms); "
                "yardstick, the sessions alone: %.1f ms\n",
                singles, windows.medianMs, raw.medianMs);
    host.CloseAll();
    senderHost.CloseAll();
    OleUninitialize();
    return windows.shown == static_cast<size_t>(burst) ? 0 : 1;
}
