// buddytalk's notices, requests, profiles, settings and sounds as the lobby runs it: real
// messengers on the test XMPP server, each with its lobby played by this test (CLobbyPeer), and
// peers written here with a raw XMPP client for what another program sends.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "LobbyPeer.h"
#include "LobbyRecords.h"
#include "ProgramTestKit.h"
#include "RemoteControls.h"
#include "Resource.h"
#include "SessionTestKit.h"
#include "WinTest.h"

namespace {

const DWORD kWindowMs = 15000;
const uint32_t kFriendListCode = 3000;

tagLobbyAccount Account(const std::string& account, const std::string& nickname, const tagTestServer& server,
                        int32_t userId = 500)
{
    tagLobbyAccount a;
    a.account = account;
    a.password = account + "-secret";
    a.nickname = nickname;
    a.userId = userId;
    a.faceId = 101;
    a.experience = 480;
    a.serverAddress = "xmpp/" + server.host + ":" + std::to_string(server.port);
    return a;
}

struct tagWindowSearch
{
    DWORD processId;
    const std::function<bool(HWND)>* match;
    HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<tagWindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && ::IsWindowVisible(window) && (*search->match)(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A shown top-level window of the process that matches.
HWND FindShown(DWORD processId, const std::function<bool(HWND)>& match)
{
    tagWindowSearch search{processId, &match, nullptr};
    ::EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForShown(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs = kWindowMs)
{
    HWND found = nullptr;
    wintest::WaitUntil([&] { return (found = FindShown(processId, match)) != nullptr; }, timeoutMs);
    return found;
}

// A sliding notice: a topmost popup of a class of the platform's own (it opens at size 0 and
// takes its width at its first step).
bool IsNotice(HWND window)
{
    return wintest::ClassName(window).compare(0, 4, "Afx:") == 0 && (wintest::Style(window) & WS_POPUP) &&
           (wintest::ExStyle(window) & WS_EX_TOPMOST);
}

// A dialog of the messenger with a child of the class holding the text.
std::function<bool(HWND)> DialogWith(const char* childClass, const char* text)
{
    return [=](HWND window) {
        return wintest::ClassName(window) == "#32770" && wintest::FindChild(window, childClass, text) != nullptr;
    };
}

// BM_CLICK posted, for a button whose handler runs a modal loop (a sent one would wait for it).
void PostPress(HWND button) { ::PostMessageA(button, BM_CLICK, 0, 0); }

RECT WorkArea()
{
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Whether a friends-list report from the `from`th record on names the account.
bool Reported(const CLobbyPeer& lobby, const std::string& account, size_t from = 0)
{
    const std::vector<tagLobbyRecord>& records = lobby.Records();
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i].code != kFriendListCode || records[i].bytes.size() != sizeof(LobbyFriendRecord))
            continue;
        LobbyFriendRecord record;
        std::memcpy(&record, records[i].bytes.data(), sizeof record);
        if (std::string(record.account, strnlen(record.account, sizeof record.account)) == account)
            return true;
    }
    return false;
}

struct tagDialogSearch
{
    DWORD processId;
    const char* text;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialogShowing(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<tagDialogSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && wintest::ClassName(window) == "#32770" &&
        wintest::FindChild(window, "Static", search->text))
        search->found.push_back(window);
    return TRUE;
}

// The messenger's top-level dialogs (class #32770) that show the text, such as a message box.
std::vector<HWND> DialogsShowing(DWORD processId, const char* text)
{
    tagDialogSearch search{processId, text, {}};
    ::EnumWindows(CollectDialogShowing, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One messenger as its lobby runs it.
class CMessengerUnderTest
{
public:
    // In a fresh account folder unless told to keep the settings the test has written there.
    bool Start(const tagLobbyAccount& account, bool freshFolder = true)
    {
        if (freshFolder)
            PrepareAccountFolder(account.account);
        if (!lobby.CreateBlock("BuddyNotice" + std::to_string(::GetCurrentProcessId()) + account.account, account))
            return false;
        if (!lobby.StartMessenger(kMessengerProgram, kProgramFolder))
            return false;
        if (lobby.WaitForRecord(3001, kStartMs) < 0)
            return false;
        friends = lobby.FriendsWindow();
        return ::IsWindow(friends) != FALSE;
    }
    // The game names start the session; the friends-list report comes with the roster.
    bool Connect()
    {
        const size_t from = lobby.Records().size();
        if (!lobby.SendNames(6, {{32, "麻将"}, {7, "字牌"}}))
            return false;
        return lobby.WaitForRecord(kFriendListCode, kConnectMs, from) >= 0;
    }
    DWORD Id() const { return lobby.Messenger()->Id(); }
    // The text of the friends window's friends header, "我的好友(online/count)".
    std::string FriendsCaption() const { return wintest::WindowText(::GetDlgItem(friends, IDC_HEADER_FRIENDS)); }
    bool Stop()
    {
        if (!lobby.Messenger() || !lobby.Messenger()->IsRunning())
            return true;
        lobby.CloseMessenger();
        return lobby.Messenger()->WaitForExit(kExitMs);
    }
    ~CMessengerUnderTest() { Stop(); }

    CLobbyPeer lobby;
    HWND friends = nullptr;
};

// The audio layer's call log of the messengers started while it lives (the environment is
// inherited), read back as lines.
class CSoundLog
{
public:
    explicit CSoundLog(const char* output = nullptr)
        : m_unixPath(kProgramFolderUnix + "/fmod-calls.log"), m_path(WindowsPath(m_unixPath))
    {
        ::DeleteFileA(m_path.c_str());
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", m_path.c_str());
        ::SetEnvironmentVariableA("FMOD_OUTPUT", output);
    }
    ~CSoundLog()
    {
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", nullptr);
        ::SetEnvironmentVariableA("FMOD_OUTPUT", nullptr);
    }
    std::vector<std::string> Lines() const { return wintest::ReadLines(m_unixPath); }

private:
    std::string m_unixPath;
    std::string m_path;
};

// An XMPP client of the peer's side, written here (gloox directly): what another program sends.
class CPeer
{
public:
    CPeer(const tagTestServer& server, const std::string& account)
        : m_host(server.host), probe(std::make_unique<CWireProbe>(server, account, "peer"))
    {}
    bool Connect() { return probe->Connect(); }
    // Sends the stanza and waits for the server's answer to it; its id, or empty when none came.
    std::string Iq(const std::string& type, const std::string& body)
    {
        const std::string id = "q" + std::to_string(++m_ids);
        const size_t from = probe->IncomingCount();
        probe->SendXml("<iq type='" + type + "' id='" + id + "'>" + body + "</iq>");
        return probe->WaitForIncoming({"id='" + id + "'", "type='result'"}, 10000, from) ? id : std::string();
    }
    // Takes the contact out of the roster, with every subscription both ways (a contact not in it
    // is answered item-not-found).
    bool Forget(const std::string& account)
    {
        const std::string id = "q" + std::to_string(++m_ids);
        const size_t from = probe->IncomingCount();
        probe->SendXml("<iq type='set' id='" + id + "'><query xmlns='jabber:iq:roster'><item jid='" + Jid(account) +
                       "' subscription='remove'/></query></iq>");
        return wintest::WaitUntil(
            [&] {
                return probe->WaitForIncoming({"id='" + id + "'", "type='result'"}, 0, from) ||
                       probe->WaitForIncoming({"id='" + id + "'", "item-not-found"}, 0, from);
            },
            10000);
    }
    // The contact's roster item as the server holds it now (its opening tag); empty for none.
    std::string RosterItem(const std::string& account)
    {
        const std::string id = Iq("get", "<query xmlns='jabber:iq:roster'/>");
        if (id.empty())
            return "no roster";
        const std::string received = probe->Received();
        const size_t answer = received.rfind("id='" + id + "'");
        const size_t item = received.find("jid='" + Jid(account) + "'", answer);
        const size_t end = received.find("</iq>", answer);
        if (item == std::string::npos || item > end)
            return std::string();
        const size_t start = received.rfind("<item", item);
        return received.substr(start, received.find('>', item) - start + 1);
    }
    std::string Jid(const std::string& account) const { return account + "@" + m_host; }
    void Send(const std::string& xml) { probe->SendXml(xml); }

private:
    std::string m_host;
    int m_ids = 0;

public:
    std::unique_ptr<CWireProbe> probe;
};

// The two accounts start with no roster item of each other, whatever an earlier run left.
void ForgetEachOther(const tagTestServer& server, const std::string& a, const std::string& b)
{
    for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        CPeer peer(server, self);
        ASSERT_TRUE(peer.Connect()) << self << " did not log in";
        ASSERT_TRUE(peer.Forget(other)) << self << " could not remove " << other;
    }
}

class NoticesProgram : public CProgramTest
{
};

}  // namespace

TEST_F(NoticesProgram, TheSoundPlayerLivesFromStartUpToTheStopSilentlyWithoutAnAudioDevice)
{
    if (::waveOutGetNumDevs() != 0)
        GTEST_SKIP() << "this machine has a wave output device";
    CSoundLog sounds;
    CMessengerUnderTest nora;
    ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server)));
    // Built before the host window: with no driver it asks no more and shows nothing.
    const std::vector<std::string> started{"FMOD_System_Create = FMOD_OK output winmm",
                                           "System::getNumDrivers = FMOD_OK 0"};
    EXPECT_EQ(sounds.Lines(), started) << wintest::JoinLines(sounds.Lines());
    EXPECT_TRUE(DialogsShowing(nora.lobby.Messenger()->Id(), "10").empty()) << "a message box came up";
    ASSERT_TRUE(nora.Stop()) << "the messenger did not end";
    std::vector<std::string> stopped = started;
    stopped.push_back("System::close = FMOD_OK");
    stopped.push_back("System::release = FMOD_OK");
    EXPECT_EQ(sounds.Lines(), stopped) << "released at the stop, once: " << wintest::JoinLines(sounds.Lines());
}

// The first asks through the lobby's add-friend proposal; the request notice slides in on the
// other's screen, its click opens the request dialog, and "同意" (then yes to adding back) makes
// them friends on both sides: in the lists reported to each lobby and in the server's roster.
TEST_F(NoticesProgram, ARequestAcceptedInItsDialogMakesFriendsOnBothSides)
{
    ASSERT_NO_FATAL_FAILURE(ForgetEachOther(server, "otto", "mallory"));
    CMessengerUnderTest otto, mallory;
    ASSERT_TRUE(otto.Start(Account("otto", "奥托", server, 701)));
    ASSERT_TRUE(mallory.Start(Account("mallory", "马洛里", server, 702)));
    ASSERT_TRUE(otto.Connect() && mallory.Connect()) << "no friends-list report";

    ASSERT_TRUE(otto.lobby.SendAddFriend("mallory", "马洛里", 702, 101, 480, false));
    const HWND ask = WaitForShown(otto.Id(), DialogWith("Static", "请输入验证信息："));
    ASSERT_TRUE(ask) << "no add-friend dialog on the asker's side";
    const HWND text = ::GetDlgItem(ask, IDC_ADD_TEXT);
    wintest::TypeText(text, "otto here");
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(text) == "otto here"; }, kWindowMs))
        << "got '" << wintest::WindowText(text) << "'";
    wintest::PressButton(::GetDlgItem(ask, IDOK));

    // The notice rises into the corner of the work area: caught half-way, then risen.
    const HWND notice = WaitForShown(mallory.Id(), IsNotice);
    ASSERT_TRUE(notice) << "no request notice";
    const RECT work = WorkArea();
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowRect(notice).top <= work.bottom - 50; }, kWindowMs));
    wintest::SaveScreenshot(wintest::Capture::FromScreen(), "buddytalk-request-notice-rising");
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowRect(notice).top == work.bottom - 117; }, kWindowMs))
        << "got top " << wintest::WindowRect(notice).top << ", expected " << work.bottom - 117;
    EXPECT_EQ(wintest::WindowRect(notice).right, work.right);

    wintest::Click(notice, 60, 60);
    const HWND request = WaitForShown(mallory.Id(), DialogWith("Button", "同意"));
    ASSERT_TRUE(request) << "the click opened no request dialog";
    EXPECT_FALSE(::IsWindow(notice)) << "the notice is still there";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(request, IDC_REQUEST_TEXT)), "otto here");
    wintest::SaveScreenshot(request, "buddytalk-request-dialog");

    const size_t ottoFrom = otto.lobby.Records().size(), malloryFrom = mallory.lobby.Records().size();
    PostPress(::GetDlgItem(request, IDOK));
    // "同意" asks whether to add the asker back: yes.
    const HWND back = WaitForShown(mallory.Id(), DialogWith("Static", "    您是否也要加 奥托 为您的好友?"));
    ASSERT_TRUE(back) << "no question whether to add back";
    wintest::PressButton(::GetDlgItem(back, IDOK));
    EXPECT_TRUE(wintest::WaitUntil([&] { return Reported(mallory.lobby, "otto", malloryFrom); }, kConnectMs))
        << "otto is not among mallory's friends";
    EXPECT_TRUE(wintest::WaitUntil([&] { return Reported(otto.lobby, "mallory", ottoFrom); }, kConnectMs))
        << "mallory is not among otto's friends";

    ASSERT_TRUE(otto.Stop() && mallory.Stop());
    for (const auto& [self, other] : {std::pair{"otto", "mallory"}, std::pair{"mallory", "otto"}}) {
        CPeer peer(server, self);
        ASSERT_TRUE(peer.Connect());
        EXPECT_NE(peer.RosterItem(other).find("subscription='both'"), std::string::npos)
            << self << ": " << peer.RosterItem(other);
    }
}

// "拒绝" answers no and takes the asker out again: neither keeps a subscription, and the asker's
// side gets the "拒绝消息" notice.
TEST_F(NoticesProgram, ARefusedRequestLeavesNoSubscriptionAndTellsTheAsker)
{
    ASSERT_NO_FATAL_FAILURE(ForgetEachOther(server, "ruth", "sven"));
    CMessengerUnderTest ruth, sven;
    ASSERT_TRUE(ruth.Start(Account("ruth", "露丝", server, 711)));
    ASSERT_TRUE(sven.Start(Account("sven", "斯文", server, 712)));
    ASSERT_TRUE(ruth.Connect() && sven.Connect());

    ASSERT_TRUE(ruth.lobby.SendAddFriend("sven", "斯文", 712, 101, 480, true));
    const HWND ask = WaitForShown(ruth.Id(), DialogWith("Static", "请输入验证信息："));
    ASSERT_TRUE(ask);
    wintest::PressButton(::GetDlgItem(ask, IDOK));
    const HWND notice = WaitForShown(sven.Id(), IsNotice);
    ASSERT_TRUE(notice) << "no request notice";
    wintest::Click(notice, 60, 60);
    const HWND request = WaitForShown(sven.Id(), DialogWith("Button", "拒绝"));
    ASSERT_TRUE(request);
    EXPECT_TRUE(FindShown(ruth.Id(), IsNotice) == nullptr) << "a notice before the answer";
    wintest::PressButton(::GetDlgItem(request, IDCANCEL));

    EXPECT_TRUE(WaitForShown(ruth.Id(), IsNotice)) << "no refusal notice on the asker's side";
    ASSERT_TRUE(ruth.Stop() && sven.Stop());
    for (const auto& [self, other] : {std::pair{"ruth", "sven"}, std::pair{"sven", "ruth"}}) {
        CPeer peer(server, self);
        ASSERT_TRUE(peer.Connect());
        const std::string item = peer.RosterItem(other);
        EXPECT_TRUE(item.empty() || item.find("subscription='none'") != std::string::npos) << self << ": " << item;
    }
}

// With RefuseAllAddRequest set a request is answered no at once: the asker gets the refusal
// notice, and the one asked sees nothing.
TEST_F(NoticesProgram, ARequestToSomeoneWhoRefusesEveryoneIsAnsweredNoWithoutANotice)
{
    ASSERT_NO_FATAL_FAILURE(ForgetEachOther(server, "ruth", "sven"));
    PrepareAccountFolder("sven");
    ::WritePrivateProfileStringA("Config", "RefuseAllAddRequest", "TRUE", ConfigFile("sven").c_str());
    CMessengerUnderTest ruth, sven;
    ASSERT_TRUE(ruth.Start(Account("ruth", "露丝", server, 711)));
    ASSERT_TRUE(sven.Start(Account("sven", "斯文", server, 712), false));
    ASSERT_TRUE(ruth.Connect() && sven.Connect());
    ASSERT_TRUE(ruth.lobby.SendAddFriend("sven", "斯文", 712, 101, 480, true));
    const HWND ask = WaitForShown(ruth.Id(), DialogWith("Static", "请输入验证信息："));
    ASSERT_TRUE(ask);
    wintest::PressButton(::GetDlgItem(ask, IDOK));
    EXPECT_TRUE(WaitForShown(ruth.Id(), IsNotice)) << "no refusal notice on the asker's side";
    EXPECT_FALSE(FindShown(sven.Id(), IsNotice)) << "a notice on the side that refuses everyone";
}

namespace {

// A notice of the messenger not seen before.
std::function<bool(HWND)> NewNotice(const std::vector<HWND>& seen)
{
    return
        [&seen](HWND window) { return IsNotice(window) && std::find(seen.begin(), seen.end(), window) == seen.end(); };
}

}  // namespace

// A friend's presences as an independent client sends them: right after login they raise no
// notice, going offline always does, coming online 6 s after login does, away raises none; and
// none at all with NotNotifyFriendPresent or the friend's own switch off.
TEST_F(NoticesProgram, PresenceNoticesFollowTheFriendAfterTheQuietStartAndTheSwitches)
{
    struct Case
    {
        const char* what;
        const char* configKey;   // set to TRUE in [Config], or null
        const char* presentTip;  // nora's [PresentTip] value for peggy, or null
        bool notices;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, true},
        {"NotNotifyFriendPresent", "NotNotifyFriendPresent", nullptr, false},
        {"the friend's switch FALSE", nullptr, "FALSE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareAccountFolder("nora");
        if (c.configKey)
            ::WritePrivateProfileStringA("Config", c.configKey, "TRUE", ConfigFile("nora").c_str());
        if (c.presentTip)
            ::WritePrivateProfileStringA("PresentTip", "peggy_PresentTip", c.presentTip,
                                         (AccountFolder("nora") + "\\personconfig.ini").c_str());
        CPeer peggy(server, "peggy");
        ASSERT_TRUE(peggy.Connect());
        peggy.Send("<presence/>");
        CMessengerUnderTest nora;
        ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server), false));
        ASSERT_TRUE(nora.Connect());
        const DWORD connected = ::GetTickCount();
        auto caption = [&](const char* text) {
            return wintest::WaitUntil([&] { return nora.FriendsCaption() == text; }, kConnectMs);
        };
        std::vector<HWND> seen;
        ASSERT_TRUE(caption("我的好友(1/1)")) << "got " << nora.FriendsCaption();
        EXPECT_FALSE(FindShown(nora.Id(), NewNotice(seen))) << "a notice for the presence right after login";

        peggy.Send("<presence type='unavailable'/>");
        ASSERT_TRUE(caption("我的好友(0/1)")) << "got " << nora.FriendsCaption();
        const HWND offline = FindShown(nora.Id(), NewNotice(seen));
        EXPECT_EQ(offline != nullptr, c.notices) << "the offline notice";
        if (!c.notices)
            continue;
        seen.push_back(offline);

        peggy.Send("<presence><show>away</show></presence>");
        ASSERT_TRUE(caption("我的好友(1/1)")) << "got " << nora.FriendsCaption();
        EXPECT_FALSE(FindShown(nora.Id(), NewNotice(seen))) << "a notice for away";
        peggy.Send("<presence type='unavailable'/>");
        ASSERT_TRUE(caption("我的好友(0/1)"));
        if (const HWND again = WaitForShown(nora.Id(), NewNotice(seen)))
            seen.push_back(again);

        // Well past the quiet start: coming online raises the notice.
        wintest::WaitUntil([&] { return ::GetTickCount() - connected > 6000; }, 10000);
        peggy.Send("<presence/>");
        ASSERT_TRUE(caption("我的好友(1/1)"));
        EXPECT_TRUE(FindShown(nora.Id(), NewNotice(seen))) << "no online notice 6 s after login";
        // The first notice sinks and closes on its own timers.
        EXPECT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(offline); }, kConnectMs)) << "it never closed";
    }
}

// A friend's card through the contact menu's profile command: every field, no add button.
TEST_F(NoticesProgram, AFriendsProfileOpensFromTheContactMenuWithoutTheAddButton)
{
    CMessengerUnderTest nora;
    ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server)));
    ASSERT_TRUE(nora.Connect());
    ASSERT_TRUE(nora.lobby.ShowFriendsWindow(100, 100));
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(nora.friends); }, kWindowMs));
    // The real mouse: a right click on peggy opens the contact menu, a click on its row the profile.
    RealClick(ListItemPoint(::GetDlgItem(nora.friends, IDC_LIST_FRIENDS), 0), true);
    const HWND menu = WaitForShown(nora.Id(), [](HWND w) { return wintest::ClassName(w) == "BitmapMenu"; });
    ASSERT_TRUE(menu) << "no contact menu";
    ASSERT_GE(MenuRow(menu, 32774), 0) << "no 查看好友资料 in the menu";
    RealClick(MenuRowPoint(menu, 32774));

    const HWND profile = WaitForShown(nora.Id(), [](HWND w) {
        return wintest::ClassName(w) == "#32770" && wintest::WindowText(w) == "查看个人资料";
    });
    ASSERT_TRUE(profile) << "no profile dialog";
    const struct
    {
        int id;
        const char* text;
    } labels[] = {
        {1044, "游戏账号："},
        {1014, "peggy"},
        {1045, "中文昵称："},
        {1080, "佩吉"},
        {1046, "性        别：女"},
        {1047, "魅        力：88"},
        {1048, "所属行业：教育"},
        {1049, "年龄：24"},
        {1050, "身高：165"},
        {1051, "学        历：本科"},
        {1052, "生肖：兔"},
        {1053, "星座：双鱼座"},
        {1042, "毕业院校：师范大学"},
        {1041, "血型：A"},
        {1054, "省            ：浙江"},
        {1040, "城市：杭州"},
        {1013, "个人说明：喜欢下棋"},
        {1079, "等        级："},
    };
    for (const auto& label : labels)
        EXPECT_EQ(wintest::WindowText(::GetDlgItem(profile, label.id)), label.text) << "control " << label.id;
    EXPECT_FALSE(wintest::IsShown(::GetDlgItem(profile, 1029))) << "a friend's card offers to add";
    EXPECT_EQ(::GetWindow(profile, GW_OWNER), nullptr) << "it has an owner";
    EXPECT_TRUE(wintest::ExStyle(profile) & WS_EX_TOOLWINDOW);
    wintest::SaveScreenshot(profile, "buddytalk-profile");
    wintest::PressButton(::GetDlgItem(profile, 1055));
    EXPECT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(profile); }, kWindowMs)) << "关闭 left it open";
}

// A stranger asks with a card of hostile fields; the request dialog's "查看资料" opens it with
// the add button, every text plain and cut.
TEST_F(NoticesProgram, AHostileCardFromARequestIsShownPlainAndCut)
{
    ASSERT_NO_FATAL_FAILURE(ForgetEachOther(server, "nora", "tess"));
    CPeer tess(server, "tess");
    ASSERT_TRUE(tess.Connect());
    std::string desc;  // 600 times 长, in the card's Base64
    for (int i = 0; i < 200; ++i)
        desc += "s6SzpLOk";
    std::string business = "PGI+";  // "<b>" and 300 x
    for (int i = 0; i < 100; ++i)
        business += "eHh4";
    ASSERT_FALSE(tess.Iq("set", "<vCard xmlns='vcard-temp'><NICKNAME>Jru1DQoHyMs=</NICKNAME><GENDER>1</GENDER>"
                                "<BUSINESS>" +
                                    business + "</BUSINESS><DESC>" + desc +
                                    "</DESC><FACEID>999999999</FACEID><EXPERIENCE>99999999999</EXPERIENCE>"
                                    "<USERID>703</USERID></vCard>")
                     .empty())
        << "the card was not stored";

    CMessengerUnderTest nora;
    ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server)));
    ASSERT_TRUE(nora.Connect());
    // "苔丝", 703, 480, 101, "1" and the request text "你好，我是苔丝".
    tess.Send("<presence to='" + tess.Jid("nora") +
              "' type='subscribe'><status>zKbLvw==#NzAz#NDgw#MTAx#MQ==#xOO6w6OsztLKx8ymy78=</status></presence>");
    const HWND notice = WaitForShown(nora.Id(), IsNotice);
    ASSERT_TRUE(notice) << "no request notice";
    wintest::Click(notice, 60, 60);
    const HWND request = WaitForShown(nora.Id(), DialogWith("Button", "同意"));
    ASSERT_TRUE(request);
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(request, IDC_REQUEST_TEXT)), "你好，我是苔丝");
    wintest::PressButton(::GetDlgItem(request, IDC_REQUEST_PROFILE));

    const HWND profile = WaitForShown(nora.Id(), [](HWND w) {
        return wintest::ClassName(w) == "#32770" && wintest::WindowText(w) == "查看个人资料";
    });
    ASSERT_TRUE(profile) << "no profile dialog";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(profile, 1080)), "&坏   人") << "control characters stay";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(profile, 1048)), "所属行业：<b>" + std::string(45, 'x'));
    std::string note = "个人说明：";
    for (int i = 0; i < 120; ++i)
        note += "长";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(profile, 1013)), note);
    EXPECT_TRUE(wintest::IsShown(::GetDlgItem(profile, 1029))) << "a requester's card offers to add";
    wintest::SaveScreenshot(profile, "buddytalk-profile-hostile");
    wintest::PressButton(::GetDlgItem(profile, 1055));
    EXPECT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(profile); }, kWindowMs));
    wintest::PressButton(::GetDlgItem(request, IDCANCEL));
    EXPECT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(request); }, kWindowMs));
}

// The settings button's dialog: OK takes the four switches back, Cancel leaves them, and they
// reach config.ini at exit.
TEST_F(NoticesProgram, TheSettingsDialogsFourSwitchesReachConfigAtExit)
{
    CMessengerUnderTest nora;
    ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server)));
    ASSERT_TRUE(nora.lobby.ShowFriendsWindow(100, 100));
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(nora.friends); }, kWindowMs));
    const int boxes[] = {IDC_REFUSE_ALL_REQUESTS, IDC_NO_PRESENCE_NOTICES, IDC_CLOSE_AFTER_SENDING,
                         IDC_REFUSE_INVITATIONS};
    auto open = [&] {
        wintest::Click(::GetDlgItem(nora.friends, IDC_SETTINGS), 5, 5);
        return WaitForShown(
            nora.Id(), [](HWND w) { return wintest::ClassName(w) == "#32770" && wintest::WindowText(w) == "设置"; });
    };
    for (const bool ok : {true, false}) {
        const HWND settings = open();
        ASSERT_TRUE(settings) << "no settings dialog";
        for (int box : boxes) {
            EXPECT_EQ(wintest::CheckState(::GetDlgItem(settings, box)), BST_UNCHECKED + (ok ? 0 : 1))
                << "box " << box << (ok ? " before" : " after OK");
            wintest::PressButton(::GetDlgItem(settings, box));
        }
        wintest::PressButton(::GetDlgItem(settings, ok ? IDOK : IDCANCEL));
        ASSERT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(settings); }, kWindowMs));
    }
    ASSERT_TRUE(nora.Stop());
    for (const char* key :
         {"RefuseAllAddRequest", "NotNotifyFriendPresent", "CloseWndAfterSendChatInfo", "RefuseAllJoinGame"})
        EXPECT_EQ(ReadConfig("nora", key), "TRUE") << key;
}

// Two game invitations from an independent client, with an output that plays nothing: the
// invitation sound is made once and played twice.
TEST_F(NoticesProgram, AnInvitationSoundIsMadeOnceAndPlayedForEachInvitation)
{
    CSoundLog sounds("nosound");
    CMessengerUnderTest nora;
    ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server)));
    ASSERT_TRUE(nora.Connect());
    CPeer peggy(server, "peggy");
    ASSERT_TRUE(peggy.Connect());
    for (int i = 0; i < 2; ++i) {
        const size_t from = nora.lobby.Records().size();
        // "佩吉", 602, seat -1, game 32, room 5.
        peggy.Send("<message type='headline' to='" + peggy.Jid("nora") +
                   "'><body>xeW8qg==#NjAy#LTE=#MzI=#NQ==</body></message>");
        ASSERT_GE(nora.lobby.WaitForRecord(3003, kConnectMs, from), 0) << "no HOSTMSG_INVITED";
    }
    // The server's message of the day at login plays the message sound too: the invitation's is
    // the sound played twice.
    int created = 0, invitationPlays = 0;
    ASSERT_TRUE(wintest::WaitUntil(
        [&] {
            created = 0;
            std::map<std::string, int> plays;
            for (const std::string& line : sounds.Lines()) {
                created += line.compare(0, 19, "System::createSound") == 0;
                if (line.compare(0, 21, "System::playSound -1 ") == 0)
                    ++plays[line.substr(21, line.find(" paused") - 21)];
            }
            invitationPlays = 0;
            for (const auto& sound : plays)
                invitationPlays = std::max(invitationPlays, sound.second);
            return invitationPlays == 2;
        },
        kWindowMs))
        << wintest::JoinLines(sounds.Lines());
    EXPECT_LE(created, 2) << "each sound is made once: " << wintest::JoinLines(sounds.Lines());
}
