// The contacts of two real messengers (yara and zack), each started by a lobby this test plays,
// on the test XMPP server, with raw XMPP clients written here for the other peers (ivan, kyle):
// the three lists and their captions, presences, the contact menu through the real mouse and
// keyboard, its commands with their boxes, the lobby's add-friend proposal and a duplicate login.
// The controls of the other process are read through its own memory (VirtualAllocEx).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LobbyRecords.h"
#include "PackedFields.h"
#include "ProgramTestKit.h"
#include "RemoteControls.h"
#include "Resource.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

const char kMenuClass[] = "BitmapMenu";
const uint16_t kGame = 7;
const uint16_t kYaraRoom = 5;
const uint16_t kZackRoom = 9;

// The items' texts of a list view, in their order.
std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const size_t textBytes = 260;
    CRemoteBlock block(list, sizeof(LVITEMA) + textBytes);
    for (int item = 0; item < count; ++item) {
        LVITEMA request{};
        request.iSubItem = 0;
        request.pszText = block.At(sizeof(LVITEMA));
        request.cchTextMax = static_cast<int>(textBytes);
        char text[260] = "";
        if (!block.Write(&request, sizeof request))
            break;
        ::SendMessageA(list, LVM_GETITEMTEXTA, item, block.Param());
        block.Read(text, textBytes, sizeof(LVITEMA));
        text[textBytes - 1] = 0;
        texts.push_back(text);
    }
    return texts;
}

std::string Join(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : ", ") + text;
    return all;
}

bool IsGrey(uint32_t rgb) { return ((rgb >> 16) & 0xFF) == ((rgb >> 8) & 0xFF) && ((rgb >> 8) & 0xFF) == (rgb & 0xFF); }

// ---- one messenger ----

struct tagMessenger
{
    CLobbyPeer lobby;
    HWND friends = nullptr;

    DWORD ProcessId() const { return lobby.Messenger() ? lobby.Messenger()->Id() : 0; }
    HWND List(int id) const { return ::GetDlgItem(friends, id); }
    std::string Caption(int headerId) const { return wintest::WindowText(::GetDlgItem(friends, headerId)); }
    // A visible bitmap menu of this messenger, or null.
    HWND Menu() const
    {
        const HWND menu = wintest::FindTopLevel(kMenuClass, nullptr, ProcessId());
        return menu && ::IsWindowVisible(menu) ? menu : nullptr;
    }
    // The screen middle of the list's item.
    POINT ItemPoint(int listId, int item) const { return ListItemPoint(List(listId), item); }
};

tagLobbyAccount Person(const std::string& name, const char* nickname, int32_t userId, uint16_t roomId,
                       const tagTestServer& server)
{
    tagLobbyAccount account = Account(name, server);
    account.nickname = nickname;
    account.userId = userId;
    account.gameId = kGame;
    account.roomId = roomId;
    account.friendsShown = true;
    return account;
}

class ContactsProgram : public CProgramTest
{
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wintest::MovePointer(2, 2);
    }

    void TearDown() override
    {
        for (tagMessenger* m : {&yara, &zack}) {
            CloseRunningMessenger(m->lobby);
        }
    }

    // Starts the messenger shown at (x, y), sends the lobby's names and waits for the friends
    // list's report.
    void Start(tagMessenger& m, const tagLobbyAccount& account, int x, int y)
    {
        PrepareAccountFolder(account.account);
        ASSERT_TRUE(
            m.lobby.CreateBlock("BuddyContacts" + std::to_string(::GetCurrentProcessId()) + account.account, account));
        ASSERT_TRUE(m.lobby.StartMessenger(kMessengerProgram, kProgramFolder));
        ASSERT_GE(m.lobby.WaitForRecord(3001, kStartMs), 0) << account.account << ": no HOSTMSG_READY";
        m.friends = m.lobby.FriendsWindow();
        ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(m.friends); }, kStartMs));
        ::SetWindowPos(m.friends, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowRect(m.friends).left == x; }, kStartMs));
        std::vector<uint8_t> rooms(2 * sizeof(NameTableEntry), 0);
        rooms[0] = kYaraRoom;
        std::memcpy(&rooms[2], "新手房", 6);
        rooms[sizeof(NameTableEntry)] = kZackRoom;
        std::memcpy(&rooms[sizeof(NameTableEntry) + 2], "高手房", 6);
        ASSERT_TRUE(m.lobby.SendCommand(5, rooms.data(), rooms.size()));
        const size_t from = m.lobby.Records().size();
        ASSERT_TRUE(m.lobby.SendNames(6, {{32, "麻将"}, {kGame, "字牌"}}));
        ASSERT_GE(m.lobby.WaitForRecord(3000, kConnectMs, from), 0) << account.account << ": no friends-list report";
    }

    void StartYara(int x = 40)
    {
        ASSERT_NO_FATAL_FAILURE(Start(yara, Person("yara", "雅拉", 301, kYaraRoom, server), x, 40));
    }
    void StartZack() { ASSERT_NO_FATAL_FAILURE(Start(zack, Person("zack", "扎克", 302, kZackRoom, server), 700, 40)); }

    void ExpectCaption(const tagMessenger& m, int headerId, const std::string& expected)
    {
        EXPECT_TRUE(wintest::WaitUntil([&] { return m.Caption(headerId) == expected; }, kConnectMs))
            << "got " << m.Caption(headerId) << ", expected " << expected;
    }

    // Opens the contact menu on the list's item with a real right click.
    HWND OpenMenu(tagMessenger& m, int listId, int item)
    {
        RealClick(m.ItemPoint(listId, item), true);
        HWND menu = nullptr;
        wintest::WaitUntil([&] { return (menu = m.Menu()) != nullptr; }, kConnectMs);
        return menu;
    }

    // Waits for a top-level window of the messenger with the caption.
    HWND WaitForBox(const tagMessenger& m, const char* caption)
    {
        HWND box = nullptr;
        wintest::WaitUntil(
            [&] {
                box = wintest::FindTopLevel(nullptr, caption, m.ProcessId());
                return box && wintest::IsShown(box);
            },
            kConnectMs);
        return box;
    }

    void ClickButton(HWND dialog, int id) { RealClick(Middle(wintest::WindowRect(::GetDlgItem(dialog, id)))); }

    std::string RosterFile(const std::string& account) const
    {
        return wintest::JoinLines(wintest::ReadLines(server.dir + "/data/localhost/roster/" + account + ".dat"));
    }

    // The server's stored item of the contact in the account's roster, "" when there is none.
    std::string RosterItem(const std::string& account, const std::string& contact) const
    {
        const std::string roster = RosterFile(account);
        const size_t at = roster.find("[\"" + contact + "@localhost\"]");
        if (at == std::string::npos)
            return "";
        const size_t next = roster.find("\n\t[\"", at + 1);
        return roster.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }

    tagMessenger yara, zack;
};

// Presence status of a raw peer, packed by hand as the messengers pack theirs (nickname, user id,
// avatar, experience, game, room), so that it may hold what no messenger would send.
std::string PresenceStatus(const std::string& nickname, const std::string& experience)
{
    std::string status;
    for (const std::string& field :
         {nickname, std::string("303"), std::string("4"), experience, std::string("0"), std::string("0")})
        status += (status.empty() ? "" : "#") + PackedBase64Encode(field);
    return status;
}

}  // namespace

TEST_F(ContactsProgram, ListsCountOnlineContactsSortThemFirstAndGreyTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(StartYara());
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(0/3)");
    // Strangers come only with the server's pushes, and a blacklisted item is dropped at login.
    ExpectCaption(yara, IDC_HEADER_STRANGERS, "陌生人");
    ExpectCaption(yara, IDC_HEADER_BLACKLIST, "黑名单");

    ASSERT_NO_FATAL_FAILURE(StartZack());
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(1/3)");
    ExpectCaption(zack, IDC_HEADER_FRIENDS, "我的好友(1/1)");

    // An odd peer: away, with the largest experience and a nickname far over any field.
    CWireProbe ivan(server, "ivan", "probe");
    ASSERT_TRUE(ivan.Connect());
    ivan.SendXml("<presence><show>away</show><status>" + PresenceStatus("伊万", "2147483647") + "</status></presence>");
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(2/3)");
    const HWND list = yara.List(IDC_LIST_FRIENDS);
    const std::vector<std::string> expected{"伊万", "扎克", "奥拉夫"};
    EXPECT_TRUE(wintest::WaitUntil([&] { return ListTexts(list) == expected; }, kConnectMs))
        << "got " << Join(ListTexts(list)) << ", expected online first, then by bytes";

    // The avatars: coloured online, grey offline.
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const wintest::Capture pixels = wintest::Capture::FromWindow(list);
    for (int item = 0; item < 3; ++item) {
        const RECT icon = RemoteRect(list, LVM_GETITEMRECT, item, LVIR_ICON);
        const POINT at = Middle(icon);
        const uint32_t colour = pixels.Pixel(at.x, at.y);
        EXPECT_EQ(IsGrey(colour), item == 2) << expected[item] << ": got " << Hex(colour);
    }
    wintest::SaveScreenshot(yara.friends, "buddytalk-contacts-roster");

    // The hover frame: the avatar under the real pointer is framed in 0xC80000, the others in white.
    const RECT hovered = RemoteRect(list, LVM_GETITEMRECT, 1, LVIR_ICON);
    POINT over = Middle(hovered);
    ::ClientToScreen(list, &over);
    wintest::MovePointer(over.x, over.y);
    const POINT edge{hovered.left, (hovered.top + hovered.bottom) / 2};
    const RECT other = RemoteRect(list, LVM_GETITEMRECT, 0, LVIR_ICON);
    const POINT otherEdge{other.left, (other.top + other.bottom) / 2};
    uint32_t frame = 0, otherFrame = 0;
    EXPECT_TRUE(wintest::WaitUntil(
        [&] {
            const wintest::Capture now = wintest::Capture::FromWindow(list);
            frame = now.Pixel(edge.x, edge.y);
            otherFrame = now.Pixel(otherEdge.x, otherEdge.y);
            return frame == wintest::Rgb(0xC80000);
        },
        kConnectMs))
        << "got " << Hex(frame) << ", expected " << Hex(wintest::Rgb(0xC80000));
    EXPECT_EQ(otherFrame, 0xFFFFFFu) << "got " << Hex(otherFrame) << " round the avatar not under the pointer";
    wintest::SaveScreenshot(yara.friends, "buddytalk-contacts-hover");
    wintest::MovePointer(2, 2);

    // A nickname that fills no field and then the peer leaving: counted out, the list still sorted.
    ivan.SendXml("<presence><status>" + PresenceStatus(std::string(5000, 'n'), "99999999999999999999") +
                 "</status></presence>");
    ivan.SendXml("<presence type='unavailable'/>");
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(1/3)");
    EXPECT_EQ(ListTexts(list).front(), "扎克") << "got " << Join(ListTexts(list));
}

TEST_F(ContactsProgram, ContactMenuInvitesTheFriendAndJoinsTheirGame)
{
    ASSERT_NO_FATAL_FAILURE(StartYara());
    ASSERT_NO_FATAL_FAILURE(StartZack());
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(1/3)");
    ExpectCaption(zack, IDC_HEADER_FRIENDS, "我的好友(1/1)");

    // yara's menu on zack: both in game 7, in other rooms, zack online.
    HWND menu = OpenMenu(yara, IDC_LIST_FRIENDS, 0);
    ASSERT_TRUE(menu) << "no menu on a right click";
    for (const auto& [command, shown] : std::vector<std::pair<UINT, bool>>{
             {32795, true}, {32816, true}, {32815, true}, {32797, true}, {32778, true}, {32789, false}, {32779, true}})
        EXPECT_EQ(MenuRow(menu, command) >= 0, shown) << "command " << command;
    {
        RECT both = wintest::WindowRect(yara.friends);
        const RECT menuRect = wintest::WindowRect(menu);
        UnionRect(&both, &both, &menuRect);
        const wintest::Capture screen = wintest::Capture::FromDC(::GetDC(nullptr), both.left, both.top,
                                                                 both.right - both.left, both.bottom - both.top);
        wintest::SaveScreenshot(screen, "buddytalk-contacts-menu");
    }
    const size_t zackFrom = zack.lobby.Records().size();
    RealClick(MenuRowPoint(menu, 32816));
    const int invited = zack.lobby.WaitForRecord(3003, kConnectMs, zackFrom);
    ASSERT_GE(invited, 0) << "no invitation reached zack's lobby";
    EXPECT_FALSE(yara.Menu()) << "the menu stayed open after its command";
    {
        const tagLobbyRecord& record = zack.lobby.Records()[invited];
        ASSERT_EQ(record.bytes.size(), sizeof(InvitationRecord));
        InvitationRecord got;
        std::memcpy(&got, record.bytes.data(), sizeof got);
        EXPECT_STREQ(got.inviterNickname, "雅拉");
        EXPECT_EQ(got.userId, 301);
        EXPECT_EQ(got.gameId, kGame);
        EXPECT_EQ(got.roomId, kYaraRoom);
        EXPECT_EQ(got.seatHint, -1);
    }

    // zack's menu on yara: join her game.
    menu = OpenMenu(zack, IDC_LIST_FRIENDS, 0);
    ASSERT_TRUE(menu) << "no menu in zack's list";
    const size_t joinFrom = zack.lobby.Records().size();
    RealClick(MenuRowPoint(menu, 32815));
    const int joined = zack.lobby.WaitForRecord(3002, kConnectMs, joinFrom);
    ASSERT_GE(joined, 0) << "no join record";
    JoinGameRecord join;
    ASSERT_EQ(zack.lobby.Records()[joined].bytes.size(), sizeof join);
    std::memcpy(&join, zack.lobby.Records()[joined].bytes.data(), sizeof join);
    EXPECT_EQ(join.userId, 301);
    EXPECT_EQ(join.gameId, kGame);
    EXPECT_EQ(join.roomId, kYaraRoom);

    // Escape closes the menu; so does a click outside. Shift+F10 opens it inside the list's corner.
    menu = OpenMenu(yara, IDC_LIST_FRIENDS, 0);
    ASSERT_TRUE(menu);
    RealKey(VK_ESCAPE);
    EXPECT_TRUE(wintest::WaitUntil([&] { return !yara.Menu(); }, kConnectMs)) << "Escape left the menu open";
    RealKey(VK_F10, true);
    ASSERT_TRUE(wintest::WaitUntil([&] { return (menu = yara.Menu()) != nullptr; }, kConnectMs))
        << "no menu on Shift+F10";
    POINT corner{0, 0};
    ::ClientToScreen(yara.List(IDC_LIST_FRIENDS), &corner);
    EXPECT_EQ(wintest::WindowRect(menu).left, corner.x + 5);
    EXPECT_EQ(wintest::WindowRect(menu).top, corner.y + 5);
    // The menu closes when it loses the activation: the click outside means something only once
    // the menu has it (it is shown before it takes the focus).
    ASSERT_TRUE(wintest::WaitUntil([&] { return ::GetForegroundWindow() == menu; }, kConnectMs))
        << "got " << ::GetForegroundWindow() << " in the foreground, expected the menu " << menu;
    RealClick(Middle(wintest::WindowRect(zack.friends)));
    EXPECT_TRUE(wintest::WaitUntil([&] { return !yara.Menu(); }, kConnectMs)) << "a click outside left the menu open";
    EXPECT_EQ(zack.lobby.Records().size(), joinFrom + 1) << "closing the menu chose a command";
}

// rosa's friends: pavel (a raw peer, online) and milo (never online).
TEST_F(ContactsProgram, BlacklistAndDeleteAskFirstAndTheServerAndPeerSeeThem)
{
    CWireProbe pavel(server, "pavel", "probe");
    ASSERT_TRUE(pavel.Connect());
    pavel.SendXml("<presence><status>" + PresenceStatus("帕维尔", "8") + "</status></presence>");
    tagMessenger& rosa = yara;
    ASSERT_NO_FATAL_FAILURE(Start(rosa, Person("rosa", "罗莎", 311, kYaraRoom, server), 40, 40));
    ExpectCaption(rosa, IDC_HEADER_FRIENDS, "我的好友(1/2)");
    const HWND friendsList = rosa.List(IDC_LIST_FRIENDS);
    const std::vector<std::string> order{"帕维尔", "米洛"};
    ASSERT_TRUE(wintest::WaitUntil([&] { return ListTexts(friendsList) == order; }, kConnectMs))
        << Join(ListTexts(friendsList));

    // milo to the blacklist: cancelled first, then confirmed.
    for (const bool confirm : {false, true}) {
        HWND menu = OpenMenu(rosa, IDC_LIST_FRIENDS, 1);
        ASSERT_TRUE(menu);
        RealClick(MenuRowPoint(menu, 32779));
        const HWND box = WaitForBox(rosa, "黑名单");
        ASSERT_TRUE(box) << "no confirmation box";
        EXPECT_EQ(wintest::WindowText(::GetDlgItem(box, IDC_BOX_TEXT)),
                  "    你确定要把好友：米洛拖入黑名单，\r\n并把自己从对方的好友列表\r\n中删除吗？");
        ClickButton(box, confirm ? IDOK : IDCANCEL);
        ASSERT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(box) || !wintest::IsShown(box); }, kConnectMs));
        if (!confirm) {
            EXPECT_EQ(rosa.Caption(IDC_HEADER_BLACKLIST), "黑名单") << "a cancelled box moved the contact";
        }
    }
    ExpectCaption(rosa, IDC_HEADER_BLACKLIST, "黑名单(0/1)");
    ExpectCaption(rosa, IDC_HEADER_FRIENDS, "我的好友(1/1)");
    EXPECT_TRUE(wintest::WaitUntil([&] { return RosterItem("rosa", "milo").find("heimingdan") != std::string::npos; },
                                   kConnectMs))
        << "the server's roster has no milo in the blacklist: " << RosterFile("rosa");

    // In the blacklist the menu offers "加入好友" and neither "删除好友" nor "扔进黑名单".
    wintest::PressButton(::GetDlgItem(rosa.friends, IDC_HEADER_BLACKLIST));
    const HWND blacklist = rosa.List(IDC_LIST_BLACKLIST);
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(blacklist); }, kConnectMs));
    HWND menu = OpenMenu(rosa, IDC_LIST_BLACKLIST, 0);
    ASSERT_TRUE(menu);
    EXPECT_GE(MenuRow(menu, 32789), 0);
    EXPECT_LT(MenuRow(menu, 32779), 0);
    EXPECT_LT(MenuRow(menu, 32778), 0);
    RealKey(VK_ESCAPE);
    ASSERT_TRUE(wintest::WaitUntil([&] { return !rosa.Menu(); }, kConnectMs));

    // pavel deleted: asked first; pavel is told.
    wintest::PressButton(::GetDlgItem(rosa.friends, IDC_HEADER_FRIENDS));
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(friendsList); }, kConnectMs));
    const size_t pavelFrom = pavel.IncomingCount();
    menu = OpenMenu(rosa, IDC_LIST_FRIENDS, 0);
    ASSERT_TRUE(menu);
    RealClick(MenuRowPoint(menu, 32778));
    const HWND box = WaitForBox(rosa, "删除好友");
    ASSERT_TRUE(box) << "no confirmation box";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(box, IDC_BOX_TEXT)), "    你确定要删除好友：帕维尔吗？");
    ClickButton(box, IDOK);
    EXPECT_TRUE(pavel.WaitForIncoming({"<presence", "type='unsubscribe'", "from='rosa@"}, kConnectMs, pavelFrom))
        << pavel.Received();
    ExpectCaption(rosa, IDC_HEADER_FRIENDS, "我的好友");
}

TEST_F(ContactsProgram, LobbyProposalSendsTheRequestTypedInTheAddFriendDialog)
{
    CWireProbe kyle(server, "kyle", "probe");
    ASSERT_TRUE(kyle.Connect());
    ASSERT_NO_FATAL_FAILURE(StartYara());
    ASSERT_TRUE(yara.lobby.SendAddFriend("kyle", "凯尔", 310, 1, 50, true));
    const HWND dialog = WaitForBox(yara, "添加好友");
    ASSERT_TRUE(dialog) << "no add-friend dialog";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(dialog, IDC_ADD_PROMPT)), "您将添加 凯尔 为好友");
    const HWND text = ::GetDlgItem(dialog, IDC_ADD_TEXT);
    wintest::TypeText(text, "hello kyle");
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(text) == "hello kyle"; }, kConnectMs))
        << "got " << wintest::WindowText(text);
    wintest::SaveScreenshot(dialog, "buddytalk-contacts-add-friend");
    const size_t from = kyle.IncomingCount();
    ClickButton(dialog, IDOK);
    // The request text is the last of the request's packed fields.
    const std::string typed = PackedBase64Encode("hello kyle");
    EXPECT_TRUE(kyle.WaitForIncoming({"<presence", "type='subscribe'", "from='yara@", "#" + typed}, kConnectMs, from))
        << kyle.Received();
    EXPECT_TRUE(wintest::WaitUntil([&] { return !RosterItem("yara", "kyle").empty(); }, kConnectMs))
        << "the server's roster has no kyle: " << RosterFile("yara");
}

TEST_F(ContactsProgram, AtTheFriendLimitTheProposalOnlyShowsTheLimitBox)
{
    tagLobbyAccount account = Person("fullbook", "满员", 320, kYaraRoom, server);
    ASSERT_NO_FATAL_FAILURE(Start(yara, account, 40, 40));
    ExpectCaption(yara, IDC_HEADER_BLACKLIST, "黑名单(0/50)");
    ASSERT_TRUE(yara.lobby.SendAddFriend("kyle", "凯尔", 310, 1, 50, true));
    const HWND box = WaitForBox(yara, "加为好友");
    ASSERT_TRUE(box) << "no limit box";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(box, IDC_BOX_TEXT)),
              "    你的好友数量已经达到最大值，\r\n不能再加好友！");
    EXPECT_FALSE(wintest::FindTopLevel(nullptr, "添加好友", yara.ProcessId())) << "the add-friend dialog opened";
}

TEST_F(ContactsProgram, DuplicateLoginEmptiesTheListsAndTellsTheLobbyWhenTheBoxGoes)
{
    ASSERT_NO_FATAL_FAILURE(StartYara());
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(0/3)");
    // The same account and resource logs in elsewhere: the server ends the messenger's stream.
    CWireProbe other(server, "yara", "spark");
    ASSERT_TRUE(other.Connect());
    const HWND box = WaitForBox(yara, "好友系统");
    ASSERT_TRUE(box) << "no duplicate-login box";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(box, IDC_BOX_TEXT)), "  您的账号被重复登陆，请退出游戏！");
    EXPECT_FALSE(wintest::IsShown(::GetDlgItem(box, IDCANCEL))) << "the box has a cancel button";
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友");
    ExpectCaption(yara, IDC_HEADER_BLACKLIST, "黑名单");
    const size_t from = yara.lobby.Records().size();
    ClickButton(box, IDOK);
    const int closed = yara.lobby.WaitForRecord(3004, kConnectMs, from);
    ASSERT_GE(closed, 0) << "no 3004 when the box was dismissed";
    EXPECT_EQ(yara.lobby.Records()[closed].bytes, std::vector<uint8_t>(4, 0));
    EXPECT_TRUE(yara.lobby.Messenger()->IsRunning()) << "the messenger ended without the lobby";
}

// A server of its own, with the shared server's certificates (the trusted CA stays the same):
// stopped, the real reconnect timer empties the lists and tries again until the server is back.
TEST_F(ContactsProgram, ReconnectTimerEmptiesTheListsAndLogsInAgainOnceTheServerIsBack)
{
    const std::string dir = server.dir + "-contacts";
    const std::string certs = WindowsPath(dir + "/certs");
    ::CreateDirectoryA(WindowsPath(dir).c_str(), nullptr);
    ::CreateDirectoryA(certs.c_str(), nullptr);
    for (const char* file : {"localhost.crt", "localhost.key", "ca.crt"})
        ASSERT_TRUE(
            ::CopyFileA(WindowsPath(server.dir + "/certs/" + file).c_str(), (certs + "\\" + file).c_str(), FALSE))
            << file;
    struct CStopAtEnd
    {
        std::string dir;
        ~CStopAtEnd() { RunServerScript("stop", dir, 0, ""); }
    } stopAtEnd{dir};
    ASSERT_EQ(RunServerScript("start", dir, 0, ""), 0);
    tagTestServer own = server;
    own.dir = dir;
    for (const std::string& line : wintest::ReadLines(dir + "/env.sh"))
        std::sscanf(line.c_str(), "export SUITE_XMPP_PORT=%d", &own.port);
    ASSERT_NE(own.port, server.port);
    auto logins = [&] {
        int count = 0;
        for (const std::string& line : wintest::ReadLines(dir + "/prosody.log"))
            count += line.find("Authenticated as yara@") != std::string::npos;
        return count;
    };

    ASSERT_NO_FATAL_FAILURE(Start(yara, Person("yara", "雅拉", 301, kYaraRoom, own), 40, 40));
    ExpectCaption(yara, IDC_HEADER_FRIENDS, "我的好友(0/3)");
    const int before = logins();  // the folder's log goes on across runs
    ASSERT_GE(before, 1);
    ASSERT_EQ(RunServerScript("stop", dir, 0, ""), 0);
    // Ten seconds after the connection went, the timer clears the lists before it tries again.
    EXPECT_TRUE(wintest::WaitUntil([&] { return yara.Caption(IDC_HEADER_FRIENDS) == "我的好友"; }, 30000))
        << "got " << yara.Caption(IDC_HEADER_FRIENDS) << ": the reconnect timer did not empty the lists";
    ASSERT_EQ(RunServerScript("start", dir, own.port, ""), 0);
    EXPECT_TRUE(wintest::WaitUntil([&] { return yara.Caption(IDC_HEADER_FRIENDS) == "我的好友(0/3)"; }, 40000))
        << "got " << yara.Caption(IDC_HEADER_FRIENDS) << ": no roster after the server came back";
    // One login more, made once the server was back.
    EXPECT_EQ(logins(), before + 1);
}
