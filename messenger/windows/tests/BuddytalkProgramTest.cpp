// buddytalk as the lobby starts it: the real program (its buddytalk.exe.so) with the shared block
// and the window messages of a lobby played by this test (CLobbyPeer) or by the stand-in lobby
// program, against the test XMPP server, with a raw XMPP client on the peer's side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ProgramTestKit.h"
#include "Resource.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

const std::string kLobbyProgram = WindowsPath(LOBBY_EXE);

RECT ChildRect(HWND parent, int id)
{
    RECT rect = wintest::WindowRect(::GetDlgItem(parent, id));
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsGrey(uint32_t rgb) { return ((rgb >> 16) & 0xFF) == ((rgb >> 8) & 0xFF) && ((rgb >> 8) & 0xFF) == (rgb & 0xFF); }

class BuddytalkProgram : public CProgramTest
{
protected:
    void TearDown() override { CloseRunningMessenger(lobby); }

    // Starts the messenger for the account and waits for HOSTMSG_READY.
    void Start(const tagLobbyAccount& account, size_t blockSize = 4096)
    {
        PrepareAccountFolder(account.account);
        ASSERT_TRUE(lobby.CreateBlock("BuddyTest" + std::to_string(::GetCurrentProcessId()) + account.account, account,
                                      blockSize));
        ASSERT_TRUE(lobby.StartMessenger(kMessengerProgram, kProgramFolder))
            << kMessengerProgram << " did not start in " << kProgramFolder << ", error " << ::GetLastError();
        ready = lobby.WaitForRecord(3001, kStartMs);
        ASSERT_GE(ready, 0) << "no HOSTMSG_READY";
        friends = lobby.FriendsWindow();
        ASSERT_TRUE(::IsWindow(friends)) << "no friends window in the block";
        // HOSTMSG_READY goes out before the window takes its place: a shown window is placed.
        if (account.friendsShown) {
            ASSERT_NO_FATAL_FAILURE(WaitUntilShown());
        }
    }

    void WaitUntilShown()
    {
        ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(friends); }, kStartMs))
            << "the friends window was never shown";
    }

    // The game names start the session; the friends list comes with the roster.
    void Connect()
    {
        const size_t from = lobby.Records().size();
        ASSERT_TRUE(lobby.SendNames(6, {{32, "麻将"}, {7, "字牌"}}));
        report = lobby.WaitForRecord(3000, kConnectMs, from);
        ASSERT_GE(report, 0) << "no friends-list report after the game names";
    }

    // Whether the messenger's own full address answers a disco query (it is online), asked from a
    // raw client on the peer's side: the answer is its result, or the server's error for an
    // address with no one behind it.
    bool MessengerAnswers(CWireProbe& probe, const std::string& account)
    {
        const std::string id = "id='disco" + std::to_string(++m_probeCount) + "'";
        probe.SendXml("<iq type='get' " + id + " to='" + account + "@" + server.host +
                      "/spark'><query xmlns='http://jabber.org/protocol/disco#info'/></iq>");
        bool answered = false;
        wintest::WaitUntil(
            [&] {
                answered = probe.WaitForIncoming({id, "type='result'"}, 0);
                return answered || probe.WaitForIncoming({id, "type='error'"}, 0);
            },
            10000);
        return answered;
    }

    int Logins(const std::string& account) const
    {
        const std::string mark = "Authenticated as " + account + "@";
        int count = 0;
        for (const std::string& line : wintest::ReadLines(server.dir + "/prosody.log"))
            count += line.find(mark) != std::string::npos;
        return count;
    }

    CLobbyPeer lobby;
    HWND friends = nullptr;
    int ready = -1;
    int report = -1;

private:
    int m_probeCount = 0;
};

}  // namespace

TEST_F(BuddytalkProgram, ReadyThenConnectsOnlyWithTheGameNamesAndReportsTheFriends)
{
    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect()) << "the peer's client did not log in";
    const int loginsBefore = Logins("uma");
    ASSERT_NO_FATAL_FAILURE(Start(Account("uma", server)));
    const tagLobbyRecord& readyRecord = lobby.Records()[static_cast<size_t>(ready)];
    EXPECT_EQ(readyRecord.bytes, std::vector<uint8_t>(4, 0)) << DescribeLobbyRecord(readyRecord);
    EXPECT_EQ(readyRecord.sender, friends) << "wParam is the friends window";

    // Up and windowed, but not connected: its address has no one behind it.
    EXPECT_FALSE(MessengerAnswers(vera, "uma")) << "the session connected before the game names";

    // Two room records and two bytes more: the partial record is left.
    std::vector<uint8_t> rooms(70, 0);
    rooms[0] = 1;
    std::memcpy(&rooms[2], "新手房", 6);
    rooms[34] = 2;
    std::memcpy(&rooms[36], "高手房", 6);
    ASSERT_TRUE(lobby.SendCommand(5, rooms.data(), rooms.size()));
    ASSERT_NO_FATAL_FAILURE(Connect());

    // The report: the all-zero record, then the friends in their stored order, byte for byte.
    const struct
    {
        int32_t userId;
        const char* account;
    } expected[] = {{0, ""}, {201, "vera"}, {202, "walt"}, {203, "xena"}};
    for (size_t i = 0; i < 4; ++i) {
        const size_t at = static_cast<size_t>(report) + i;
        // The report's records arrive one by one: wait for this one before reading it.
        ASSERT_EQ(lobby.WaitForRecord(3000, kConnectMs, at), static_cast<int>(at))
            << "only " << i << " records of the report";
        const tagLobbyRecord& record = lobby.Records()[at];
        std::vector<uint8_t> bytes(172, 0);
        std::memcpy(&bytes[0], &expected[i].userId, 4);
        if (i > 0) {
            bytes[8] = 1;
            std::memcpy(&bytes[0x8C], expected[i].account, std::strlen(expected[i].account));
        }
        EXPECT_EQ(record.code, 3000u);
        EXPECT_EQ(record.bytes, bytes) << "record " << i << ": got " << DescribeLobbyRecord(record);
    }
    EXPECT_TRUE(MessengerAnswers(vera, "uma")) << "the session is not online after the report";
    // vera's probe is online: her presence follows the roster.
    const HWND header = ::GetDlgItem(friends, IDC_HEADER_FRIENDS);
    EXPECT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(header) == "我的好友(1/3)"; }, kConnectMs))
        << "got " << wintest::WindowText(header) << ", expected 我的好友(1/3)";
    EXPECT_EQ(Logins("uma"), loginsBefore + 1);

    // The game names again: the table is replaced, but no second session starts.
    const size_t recordsBefore = lobby.Records().size();
    ASSERT_TRUE(lobby.SendNames(6, {{32, "麻将"}}));
    EXPECT_TRUE(MessengerAnswers(vera, "uma"));
    EXPECT_EQ(Logins("uma"), loginsBefore + 1) << "a second session logged in";
    EXPECT_EQ(lobby.Records().size(), recordsBefore) << "a second friends list arrived";

    // The missing settings files were made, config.ini with the defaults.
    EXPECT_TRUE(FileExists(AccountFolder("uma") + "\\personconfig.ini"));
    EXPECT_EQ(ReadConfig("uma", "RefuseAllAddRequest"), "FALSE");
    EXPECT_EQ(ReadConfig("uma", "ChatDlgW"), "250");
    EXPECT_EQ(ReadConfig("uma", "ChatDlgX"), "340");
}

TEST_F(BuddytalkProgram, OnlyTheLobbysCloseEndsItAndClearsTheBlock)
{
    ASSERT_NO_FATAL_FAILURE(Start(Account("uma", server)));
    lobby.Block()->friendsShown = 1;
    const HWND host = lobby.HostWindow();
    ASSERT_TRUE(::IsWindow(host)) << "no host window";
    EXPECT_FALSE(wintest::IsShown(host) && wintest::WindowRect(host).right > 0) << "the host window is on screen";
    EXPECT_TRUE(wintest::ExStyle(host) & WS_EX_TOOLWINDOW);

    // WM_CLOSE 0, the system's close command and Alt+F4: each answered, none ends the messenger.
    const struct
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* what;
    } closes[] = {
        {WM_CLOSE, 0, 0, "WM_CLOSE 0"},
        {WM_CLOSE, 54, 0, "WM_CLOSE 54"},
        {WM_SYSCOMMAND, SC_CLOSE, 0, "SC_CLOSE"},
        {WM_SYSKEYDOWN, VK_F4, 0x20000001, "Alt+F4"},
    };
    for (const auto& close : closes) {
        ::SendMessageA(host, close.message, close.wParam, close.lParam);
        // Alt+F4 posts the close command on: give it its turn.
        wintest::PumpMessages(300);
        EXPECT_TRUE(lobby.Messenger()->IsRunning()) << close.what << " ended the messenger";
        EXPECT_TRUE(::IsWindow(friends)) << close.what << " closed the friends window";
    }

    ASSERT_TRUE(lobby.CloseMessenger(55));
    DWORD code = 99;
    ASSERT_TRUE(lobby.Messenger()->WaitForExit(kExitMs, &code)) << "WM_CLOSE 55 did not end the messenger";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(lobby.Block()->friendsWindow, 0u);
    EXPECT_EQ(lobby.Block()->friendsShown, 0u);
    // The settings were written at exit.
    EXPECT_EQ(ReadConfig("uma", "SendOnEnter"), "FALSE");
}

TEST_F(BuddytalkProgram, StartUpFailuresEndWithoutAWindowAndSayWhich)
{
    const std::string self = std::to_string(::GetCurrentProcessId());
    const std::string map = "BuddyFail" + self;
    struct Case
    {
        const char* what;
        std::string tail;
        std::string account;
        std::string address;
        DWORD exitCode;
    };
    tagLobbyAccount good = Account("uma", server);
    const Case cases[] = {
        {"two marks", "-" + map + "-" + self, "uma", good.serverAddress, 4},
        {"no marks", map + " " + self, "uma", good.serverAddress, 4},
        {"process id 0", "-" + map + "-0-", "uma", good.serverAddress, 5},
        {"a process id that is not a number", "-" + map + "-12ab-", "uma", good.serverAddress, 5},
        {"no such process", "-" + map + "-4000000-", "uma", good.serverAddress, 5},
        {"no such mapping", "-NoSuchMapping" + self + "-" + self + "-", "uma", good.serverAddress, 6},
        {"no '/' in the address", "", "uma", "localhost:5222", 7},
        {"port 0", "", "uma", "x/localhost:0", 7},
        {"port 70000", "", "uma", "x/localhost:70000", 7},
        {"a host of 256 bytes", "", "uma", "x/" + std::string(256, 'h') + ":5222", 7},
        {"an account with '..'", "", "..", good.serverAddress, 8},
        {"an account with a path", "", "a\\b", good.serverAddress, 8},
        {"an account with a drive", "", "c:x", good.serverAddress, 8},
        {"an account filling its field", "", std::string(30, 'a'), good.serverAddress, 8},
        {"an empty account", "", "", good.serverAddress, 8},
    };
    for (const Case& c : cases) {
        CLobbyPeer peer;
        tagLobbyAccount account = good;
        account.account = c.account;
        account.serverAddress = c.address;
        ASSERT_TRUE(peer.CreateBlock(map, account)) << c.what;
        ASSERT_TRUE(peer.StartMessenger(kMessengerProgram, kProgramFolder, c.tail)) << c.what;
        DWORD code = 99;
        ASSERT_TRUE(peer.Messenger()->WaitForExit(kExitMs, &code)) << c.what << ": still running";
        EXPECT_EQ(code, c.exitCode) << c.what << ": got exit code " << code << ", expected " << c.exitCode;
        EXPECT_TRUE(peer.Records().empty()) << c.what << ": got a record, expected no window at all";
        EXPECT_EQ(peer.Block()->friendsWindow, 0u) << c.what;
    }
}

TEST_F(BuddytalkProgram, SettingsAreClampedOnReadingAndWrittenOnHideAndAtExit)
{
    PrepareAccountFolder("uma");
    const std::string file = ConfigFile("uma");
    ::WritePrivateProfileStringA("Config", "ChatDlgW", "150", file.c_str());
    ::WritePrivateProfileStringA("Config", "ChatDlgH", "300", file.c_str());
    ::WritePrivateProfileStringA("Config", "ChatDlgY", "120", file.c_str());
    ::WritePrivateProfileStringA("Config", "SendOnEnter", "false", file.c_str());
    ::WritePrivateProfileStringA("Config", "RefuseAllAddRequest", "FALSEx", file.c_str());
    ::WritePrivateProfileStringA("CHARFORMAT", "effect", "5", file.c_str());
    tagLobbyAccount account = Account("uma", server);
    account.friendsShown = true;
    ASSERT_TRUE(lobby.CreateBlock("BuddyTestSettings" + std::to_string(::GetCurrentProcessId()), account));
    ASSERT_TRUE(lobby.StartMessenger(kMessengerProgram, kProgramFolder));
    ASSERT_GE(lobby.WaitForRecord(3001, kStartMs), 0);
    friends = lobby.FriendsWindow();
    ASSERT_NO_FATAL_FAILURE(WaitUntilShown());

    // 150 x 300 reads as 200 x 359; with no ChatDlgX the place is 590 minus the width.
    const RECT window = wintest::WindowRect(friends);
    EXPECT_EQ(window.right - window.left, 200);
    EXPECT_EQ(window.bottom - window.top, 359);
    EXPECT_EQ(window.left, 390);
    EXPECT_EQ(window.top, 120);
    EXPECT_TRUE(wintest::IsShown(friends));

    // Hiding stores the place and writes it at once.
    ::WritePrivateProfileStringA("Config", "ChatDlgX", "1", file.c_str());
    wintest::PressButton(::GetDlgItem(friends, IDC_HIDE));
    EXPECT_EQ(wintest::WindowRect(friends).left, -20000);
    EXPECT_EQ(wintest::WindowRect(friends).top, 0);
    EXPECT_EQ(lobby.Block()->friendsShown, 0u);
    EXPECT_EQ(ReadConfig("uma", "ChatDlgX"), "390");
    EXPECT_EQ(ReadConfig("uma", "ChatDlgW"), "200");

    // Shown again by the lobby, then ended: all nine keys go back as the program holds them.
    ASSERT_TRUE(lobby.ShowFriendsWindow(300, 100));
    EXPECT_EQ(wintest::WindowRect(friends).left, 300);
    ASSERT_TRUE(lobby.CloseMessenger(55));
    ASSERT_TRUE(lobby.Messenger()->WaitForExit(kExitMs));
    const struct
    {
        const char* key;
        const char* value;
    } written[] = {
        {"RefuseAllAddRequest", "FALSE"},
        {"NotNotifyFriendPresent", "FALSE"},
        {"CloseWndAfterSendChatInfo", "FALSE"},
        {"RefuseAllJoinGame", "FALSE"},
        {"SendOnEnter", "TRUE"},
        {"ChatDlgW", "200"},
        {"ChatDlgH", "359"},
        {"ChatDlgX", "300"},
        {"ChatDlgY", "100"},
    };
    for (const auto& key : written)
        EXPECT_EQ(ReadConfig("uma", key.key), key.value) << key.key;
    EXPECT_EQ(ReadConfig("uma", "effect", "CHARFORMAT"), "5") << "the font keys are the input pane's to write";
}

TEST_F(BuddytalkProgram, HiddenAtStartItKeepsTheTemplatesPlaceForExit)
{
    ASSERT_NO_FATAL_FAILURE(Start(Account("uma", server)));
    // The window reports itself ready before it takes its hidden place: wait for the place.
    wintest::WaitUntil([&] { return wintest::WindowRect(friends).left == -20000; }, 3000);
    const RECT window = wintest::WindowRect(friends);
    EXPECT_EQ(window.left, -20000);
    EXPECT_EQ(window.top, 0);
    EXPECT_FALSE(wintest::IsShown(friends));
    const int width = window.right - window.left, height = window.bottom - window.top;
    ASSERT_TRUE(lobby.CloseMessenger(55));
    ASSERT_TRUE(lobby.Messenger()->WaitForExit(kExitMs));
    EXPECT_EQ(ReadConfig("uma", "ChatDlgW"), std::to_string(width)) << "the template's size is written at exit";
    EXPECT_EQ(ReadConfig("uma", "ChatDlgH"), std::to_string(height));
    EXPECT_NE(ReadConfig("uma", "ChatDlgX"), "-20000") << "the hidden place is never stored";
}

TEST_F(BuddytalkProgram, FriendsWindowIsSkinnedLaidOutAndHitTested)
{
    tagLobbyAccount account = Account("uma", server);
    account.friendsShown = true;
    ASSERT_NO_FATAL_FAILURE(Start(account));
    const RECT window = wintest::WindowRect(friends);
    ASSERT_EQ(window.right - window.left, 250);
    ASSERT_EQ(window.bottom - window.top, 400);
    EXPECT_EQ(window.left, 340);
    EXPECT_EQ(window.top, 80);
    const LONG style = wintest::Style(friends);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER)) << "style " << Hex(style);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(wintest::ExStyle(friends) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(wintest::WindowText(friends), "好友");
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(friends, region), ERROR) << "no round region";
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, 5, 5));
    ::DeleteObject(region);

    // Client height 400: L = 212, the lower headers at 327 and 345 with the friends group open.
    struct Layout
    {
        int open;  // header pressed first, 0 for none
        int strangersTop, blacklistTop, shownList;
    };
    const Layout layouts[] = {
        {0, 327, 345, IDC_LIST_FRIENDS},
        {IDC_HEADER_BLACKLIST, 115, 133, IDC_LIST_BLACKLIST},
        {IDC_HEADER_FRIENDS, 327, 345, IDC_LIST_FRIENDS},
        {IDC_HEADER_STRANGERS, 115, 345, IDC_LIST_STRANGERS},
    };
    for (const Layout& layout : layouts) {
        if (layout.open)
            wintest::PressButton(::GetDlgItem(friends, layout.open));
        EXPECT_EQ(ChildRect(friends, IDC_HEADER_FRIENDS).top, 97);
        EXPECT_EQ(ChildRect(friends, IDC_HEADER_STRANGERS).top, layout.strangersTop) << "after " << layout.open;
        EXPECT_EQ(ChildRect(friends, IDC_HEADER_BLACKLIST).top, layout.blacklistTop) << "after " << layout.open;
        for (int list : {IDC_LIST_FRIENDS, IDC_LIST_STRANGERS, IDC_LIST_BLACKLIST})
            EXPECT_EQ(wintest::IsShown(::GetDlgItem(friends, list)), list == layout.shownList)
                << "list " << list << " after " << layout.open;
    }
    const RECT header = ChildRect(friends, IDC_HEADER_FRIENDS);
    EXPECT_EQ(header.left, 8);
    EXPECT_EQ(header.right - header.left, 234);
    EXPECT_EQ(header.bottom - header.top, 18);
    EXPECT_EQ(ChildRect(friends, IDC_LIST_FRIENDS).bottom - ChildRect(friends, IDC_LIST_FRIENDS).top, 212);
    EXPECT_EQ(ChildRect(friends, IDC_HIDE).left, 225);
    EXPECT_EQ(ChildRect(friends, IDC_SETTINGS).left, 205);
    EXPECT_EQ(ChildRect(friends, IDC_HIDE).right - ChildRect(friends, IDC_HIDE).left, 18);

    // The hit-test codes at the edges, asked with screen points.
    const struct
    {
        int dx, dy, hit;
    } hits[] = {
        {2, 50, HTLEFT},           {5, 50, HTCLIENT},   {247, 50, HTRIGHT},   {100, 2, HTTOP},
        {100, 398, HTBOTTOM},      {3, 3, HTTOPLEFT},   {246, 3, HTTOPRIGHT}, {3, 396, HTBOTTOMLEFT},
        {246, 396, HTBOTTOMRIGHT}, {100, 10, HTCLIENT}, {100, 200, HTCLIENT},
    };
    for (const auto& hit : hits) {
        const LRESULT got = ::SendMessageA(friends, WM_NCHITTEST, 0, MAKELPARAM(340 + hit.dx, 80 + hit.dy));
        EXPECT_EQ(got, hit.hit) << "(" << hit.dx << "," << hit.dy << "): got " << got << ", expected " << hit.hit;
    }
}

TEST_F(BuddytalkProgram, OwnPanelTurnsColouredWhenConnected)
{
    tagLobbyAccount account = Account("uma", server);
    account.friendsShown = true;
    ASSERT_NO_FATAL_FAILURE(Start(account));
    ::SetWindowPos(friends, HWND_TOPMOST, 340, 80, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // The avatar is 50 x 50 at (15, 40) of the client area; its middle carries the face's number.
    auto avatar = [&] {
        ::RedrawWindow(friends, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        wintest::PumpMessages(20);
        return wintest::Capture::FromWindow(friends).Pixel(22, 47);
    };
    const uint32_t offline = avatar();
    EXPECT_TRUE(IsGrey(offline)) << "offline: got " << Hex(offline) << ", expected grey";
    wintest::SaveScreenshot(friends, "buddytalk-friends-offline");
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_TRUE(wintest::WaitUntil([&] { return !IsGrey(avatar()); }, kConnectMs))
        << "connected: the avatar is still grey, " << Hex(avatar());
    wintest::SaveScreenshot(friends, "buddytalk-friends-connected");
}

TEST_F(BuddytalkProgram, ProfileCommandsResendThePresenceAndRepaintWhenTheyChangeIt)
{
    CWireProbe vera(server, "vera", "probe");
    ASSERT_TRUE(vera.Connect());
    tagLobbyAccount account = Account("uma", server);
    account.friendsShown = true;
    ASSERT_NO_FATAL_FAILURE(Start(account));
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The nickname's field in the presence status is Base64 of its GBK bytes.
    ASSERT_TRUE(vera.WaitForIncoming({"<presence", "from='uma@", "sKLO2g=="}, kConnectMs)) << vera.Received();
    const RECT nicknameArea{75, 45, 200, 60};
    const wintest::Capture before = wintest::Capture::FromWindow(friends);

    std::memset(lobby.Block()->nickname, 0, sizeof lobby.Block()->nickname);
    std::memcpy(lobby.Block()->nickname, "新名", 4);
    ASSERT_TRUE(lobby.SendCommand(3, nullptr, 0));
    EXPECT_TRUE(vera.WaitForIncoming({"<presence", "from='uma@", "0MLD+w=="}, kConnectMs))
        << "no presence with the new nickname: " << vera.Received();
    ::UpdateWindow(friends);
    const wintest::Capture after = wintest::Capture::FromWindow(friends);
    int changed = 0;
    for (int y = nicknameArea.top; y < nicknameArea.bottom; ++y)
        for (int x = nicknameArea.left; x < nicknameArea.right; ++x)
            changed += before.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_GT(changed, 10) << "the own panel was not repainted with the new nickname";

    // Codes 1 (the proposal: its dialog opens) and 7 leave it running; the window still answers.
    ASSERT_TRUE(lobby.SendAddFriend("walt", "沃尔特", 202, 0, 480, true));
    lobby.Block()->seatState = 3;
    ASSERT_TRUE(lobby.SendCommand(7, nullptr, 0));
    ASSERT_TRUE(lobby.SendCommand(9, "x", 1));
    EXPECT_TRUE(lobby.Messenger()->IsRunning());
}

TEST_F(BuddytalkProgram, ResizedAtItsEdgesWithinItsLimitsAndDraggedByItsCaption)
{
    tagLobbyAccount account = Account("uma", server);
    account.friendsShown = true;
    ASSERT_NO_FATAL_FAILURE(Start(account));
    ::SetForegroundWindow(friends);
    auto size = [&] {
        const RECT r = wintest::WindowRect(friends);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    // What lay under a press, for a drag that did nothing.
    auto under = [&](POINT at) {
        const HWND hit = ::WindowFromPoint(at);
        const LRESULT code = ::SendMessageA(friends, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        char text[160];
        std::snprintf(text, sizeof text, "the press at (%ld, %ld) found window %p (friends %p), hit code %ld",
                      static_cast<long>(at.x), static_cast<long>(at.y), static_cast<void*>(hit),
                      static_cast<void*>(friends), static_cast<long>(code));
        return std::string(text);
    };
    // The next drag is sent once the messenger's size or move loop has let go of the last.
    auto drag = [&](POINT from, POINT to, const std::function<bool()>& done, bool startsLoop = true) {
        const std::string before = under(from);
        bool taken = true;
        if (startsLoop)
            taken = wintest::DragHeldBy(friends, from, to);
        else
            wintest::DragPointer(from, to);
        const bool ended = wintest::WaitUntil([&] { return !wintest::InDrag(friends) && done(); }, 5000);
        if (ended)
            return std::string();
        return before + (taken ? "" : "; no size or move loop took the press");
    };
    // The bottom-right corner pulled in: the window stops at 200 x 359. (The round region leaves
    // out the corner's last pixels, the last column and the last row: the press is within them.)
    std::string failed =
        drag({340 + 243, 80 + 393}, {340 + 150, 80 + 300}, [&] { return size().cx == 200 && size().cy == 359; });
    EXPECT_EQ(size().cx, 200) << failed;
    EXPECT_EQ(size().cy, 359);
    // The right edge pulled out far: it stops at 600 wide. (Wine's own sizing loop, which runs
    // here without a window manager, keeps the pointer one pixel inside the largest size.)
    RECT r = wintest::WindowRect(friends);
    failed = drag({r.right - 2, r.top + 100}, {r.left + 900, r.top + 100}, [&] { return size().cx >= 599; });
    EXPECT_GE(size().cx, 599) << failed;
    EXPECT_LE(size().cx, 600);
    EXPECT_EQ(size().cy, 359);
    // The lower headers follow the new height: 359 - 2 x 18 - 37 and 359 - 18 - 37.
    EXPECT_EQ(ChildRect(friends, IDC_HEADER_STRANGERS).top, 286);
    EXPECT_EQ(ChildRect(friends, IDC_HEADER_BLACKLIST).top, 304);
    EXPECT_EQ(ChildRect(friends, IDC_HEADER_FRIENDS).right, size().cx - 8);

    // Dragged by the caption.
    r = wintest::WindowRect(friends);
    failed = drag({r.left + 100, r.top + 12}, {r.left + 160, r.top + 52},
                  [&] { return wintest::WindowRect(friends).left == r.left + 60; });
    EXPECT_EQ(wintest::WindowRect(friends).left, r.left + 60) << failed;
    EXPECT_EQ(wintest::WindowRect(friends).top, r.top + 40);
    // A press below the caption moves nothing.
    r = wintest::WindowRect(friends);
    drag(
        {r.left + 100, r.top + 70}, {r.left + 150, r.top + 120}, [] { return true; }, false);
    EXPECT_EQ(wintest::WindowRect(friends).left, r.left);
    EXPECT_EQ(wintest::WindowRect(friends).top, r.top);

    // The real cursor over a header lights it: the hover art's top row.
    const RECT header = ChildRect(friends, IDC_HEADER_STRANGERS);
    POINT over{header.left + 50, header.top + 9};
    ::ClientToScreen(friends, &over);
    wintest::MovePointer(over.x, over.y);
    wintest::MovePointer(over.x + 1, over.y);
    const std::string overHeader = under(over);
    const HWND headerWindow = ::GetDlgItem(friends, IDC_HEADER_STRANGERS);
    EXPECT_TRUE(
        wintest::WaitUntil([&] { return wintest::Capture::FromWindow(headerWindow).Pixel(2, 0) == 0xFFF4D0; }, 5000))
        << "got " << Hex(wintest::Capture::FromWindow(headerWindow).Pixel(2, 0)) << ", expected the hover's 0xfff4d0; "
        << overHeader;
    wintest::MovePointer(5, 5);
}

TEST_F(BuddytalkProgram, EndingTheLobbyProgramEndsTheMessenger)
{
    const std::string work = kProgramFolder + "\\lobby-test";
    ::CreateDirectoryA(work.c_str(), nullptr);
    const std::string script = work + "\\script.txt";
    const std::string log = work + "\\lobby.log";
    const std::string logUnix = kProgramFolderUnix + "/lobby-test/lobby.log";
    ::DeleteFileA(log.c_str());
    {
        HANDLE file = ::CreateFileA(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const char text[] = "wait 3001\nrooms\ngames\nwait 3000\n";
        DWORD written = 0;
        ::WriteFile(file, text, sizeof text - 1, &written, nullptr);
        ::CloseHandle(file);
    }
    PrepareAccountFolder("uma");
    const tagLobbyAccount account = Account("uma", server);
    const std::string command = "lobby.exe --messenger \"" + kMessengerProgram + "\" --account uma --password " +
                                account.password + " --nickname 阿乌 --face-id 101 --female --server " +
                                account.serverAddress + " --script \"" + script + "\" --log \"" + log + "\"";
    auto lobbyProgram = wintest::Process::StartProgram(kLobbyProgram, command, work);
    ASSERT_TRUE(lobbyProgram) << "the stand-in lobby did not start";
    // Its log names the messenger's process and the friends list that arrived.
    DWORD messengerId = 0;
    ASSERT_TRUE(wintest::WaitUntil(
        [&] {
            const std::vector<std::string> lines = wintest::ReadLines(logUnix);
            for (const std::string& line : lines) {
                if (line.rfind("started ", 0) == 0)
                    messengerId = static_cast<DWORD>(std::strtoul(line.c_str() + 8, nullptr, 10));
                if (line == "waited 3000" && messengerId != 0)
                    return true;
            }
            return false;
        },
        kConnectMs))
        << wintest::JoinLines(wintest::ReadLines(logUnix));
    HANDLE messenger = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, messengerId);
    ASSERT_NE(messenger, nullptr);
    const std::vector<std::string> lines = wintest::ReadLines(logUnix);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "recv 3001 4 00000000"), lines.end()) << wintest::JoinLines(lines);

    lobbyProgram->Terminate(1);
    const DWORD ended = ::GetTickCount();
    EXPECT_EQ(::WaitForSingleObject(messenger, kExitMs), WAIT_OBJECT_0) << "the messenger outlived its lobby";
    const DWORD took = ::GetTickCount() - ended;
    DWORD code = 99;
    ::GetExitCodeProcess(messenger, &code);
    ::CloseHandle(messenger);
    EXPECT_EQ(code, 0u);
    // About a second for the watch, then the session's stop (at most 10 s, quick when connected).
    EXPECT_LT(took, 12000u) << "took " << took << " ms";
    std::printf("the messenger ended %lu ms after its lobby\n", static_cast<unsigned long>(took));
    ::DeleteFileA(script.c_str());
    ::DeleteFileA(log.c_str());
    ::RemoveDirectoryA(work.c_str());
}
