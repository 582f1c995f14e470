// The settings and profile dialogs under Wine, on marker art: the four switches in and out, the
// profile card's labels, its framed avatar and level row, its buttons, and a hostile card.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FaceImgMgr.h"
#include "MIVO_ConfigDlg.h"
#include "CoreTestKit.h"
#include "MarkerColour.h"
#include "PersonInfoDlg.h"
#include "Resource.h"
#include "SdkEvent.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

// The strip numbers that MarkerColour takes for the avatar and level pictures; its second argument
// picks the picture within the strip.
const int kStripAvatars = 7;
const int kStripLevels = 8;

// What a test does with a modal dialog once it is up, run from a timer of the modal loop.
std::function<void(HWND)> g_drive;
// Only the pointer is kept, so the caption has to live until RunModal returns; the tests pass
// literals.
const char* g_caption = nullptr;

// Ticks until a top-level dialog of this process with the awaited caption exists, then runs the
// drive once. Ticks that come too early just return and leave the timer running.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = wintest::FindTopLevel("#32770", g_caption, ::GetCurrentProcessId());
    if (!dialog || !g_drive)
        return;
    ::KillTimer(nullptr, timer);
    // The drive pumps messages, and KillTimer does not take back a WM_TIMER that is already
    // queued. Emptying g_drive before the call makes such a late tick return at the check above
    // instead of driving the dialog twice.
    std::function<void(HWND)> drive = std::move(g_drive);
    g_drive = nullptr;
    drive(dialog);
}

// DoModal blocks the test, so the work on the dialog is handed to a timer that the dialog's own
// message loop dispatches. The drive must press something that ends the dialog, or DoModal does
// not return.
INT_PTR RunModal(CDialog& dialog, const char* caption, std::function<void(HWND)> drive)
{
    g_caption = caption;
    g_drive = std::move(drive);
    // Without a window SetTimer ignores the id given and returns a new one, the same id that
    // DriveDialog receives and kills.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DriveDialog);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    // If DoModal returned before the drive ran, for example because the dialog could not be
    // created, the timer and the drive are still there. The drive refers to locals of the calling
    // test, so it must not stay behind for a later dialog.
    g_drive = nullptr;
    return result;
}

// The order of the digits in Checks; Values lists its fields in the same order, so the two strings
// can be compared place by place.
const int kSwitchBoxes[] = {IDC_REFUSE_ALL_REQUESTS, IDC_NO_PRESENCE_NOTICES, IDC_CLOSE_AFTER_SENDING,
                            IDC_REFUSE_INVITATIONS};

std::string Checks(HWND dialog)
{
    std::string marks;
    for (int id : kSwitchBoxes)
        marks += wintest::CheckState(::GetDlgItem(dialog, id)) == BST_CHECKED ? '1' : '0';
    return marks;
}

// The switches as four digits: only refuseAllAddRequest and refuseAllJoinGame set gives "1001".
std::string Values(const tagConfigSwitches& s)
{
    return std::to_string(s.refuseAllAddRequest) + std::to_string(s.notNotifyFriendPresent) +
           std::to_string(s.closeWndAfterSendChatInfo) + std::to_string(s.refuseAllJoinGame);
}

}  // namespace

// Each case opens the dialog with given switches, clicks some boxes and leaves by one button. The
// boxes are read before the clicks, to prove that the given values reached them, and the switches
// after the dialog has closed.
TEST(SettingsDialog, OkTakesTheBoxesCancelAndCloseLeaveTheValues)
{
    struct Case
    {
        const char* what;
        tagConfigSwitches given;
        std::vector<int> clicked;
        int button;
        INT_PTR result;
        const char* shown;
        const char* after;
    };
    // In the OK case 0101 is given and the first two boxes are toggled, which leaves 1001. The
    // Cancel case toggles three boxes of 1010 and still has to end at 1010. The close button has
    // an id of its own but must end the dialog with IDCANCEL.
    const Case cases[] = {
        {"OK", {0, 1, 0, 1}, {IDC_REFUSE_ALL_REQUESTS, IDC_NO_PRESENCE_NOTICES}, IDOK, IDOK, "0101", "1001"},
        {"Cancel",
         {1, 0, 1, 0},
         {IDC_REFUSE_ALL_REQUESTS, IDC_CLOSE_AFTER_SENDING, IDC_REFUSE_INVITATIONS},
         IDCANCEL,
         IDCANCEL,
         "1010",
         "1010"},
        {"the close button", {1, 1, 1, 1}, {IDC_NO_PRESENCE_NOTICES}, IDC_SETTINGS_CLOSE, IDCANCEL, "1111", "1111"},
        {"OK unchanged", {0, 0, 0, 0}, {}, IDOK, IDOK, "0000", "0000"},
    };
    for (const Case& c : cases) {
        CMIVO_ConfigDlg dialog;
        dialog.SetTitle("设置");
        dialog.SetSwitches(c.given);
        std::string shown;
        // Capturing by reference works because RunModal returns only after the dialog has ended,
        // while these locals are still alive.
        const INT_PTR result = RunModal(dialog, "设置", [&](HWND window) {
            shown = Checks(window);
            for (int id : c.clicked)
                wintest::PressButton(::GetDlgItem(window, id));
            wintest::PressButton(::GetDlgItem(window, c.button));
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what << ": got boxes " << shown << ", expected " << c.shown;
        EXPECT_EQ(Values(dialog.Switches()), c.after) << c.what;
    }
}

// SetSwitches is not called here, so the boxes show the dialog's own defaults: "0100", with only
// the second one, the presence switch, checked.
TEST(SettingsDialog, WithoutValuesOnlyThePresenceSwitchIsOnAndItsLabelsAreTransparent)
{
    CMIVO_ConfigDlg dialog;
    dialog.SetTitle("设置");
    std::string shown;
    std::string texts;
    uint32_t besideLabel = 0;
    RunModal(dialog, "设置", [&](HWND window) {
        shown = Checks(window);
        for (int id : kSwitchBoxes)
            texts += wintest::WindowText(::GetDlgItem(window, id)) + "|";
        HWND box = ::GetDlgItem(window, IDC_REFUSE_ALL_REQUESTS);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        wintest::PumpMessages(20);
        const RECT client = wintest::ClientRect(box);
        // Three pixels in from the box's right edge, at half its height, lies beyond the label's
        // text. A label that painted its own background would show another colour there than the
        // dialog's grey.
        besideLabel = wintest::Capture::FromWindow(box).Pixel(client.right - 3, client.bottom / 2);
        wintest::PressButton(::GetDlgItem(window, IDCANCEL));
    });
    EXPECT_EQ(shown, "0100");
    EXPECT_EQ(texts, "拒绝任何人加为好友|禁止好友上线提示|发送消息后关闭窗口|禁止任何好友邀请游戏|");
    EXPECT_EQ(besideLabel, 0xC4C4C4u) << "got " << Hex(besideLabel) << ", expected the dialog's background";
}

namespace {

// Opens profile dialogs that report to a plain window, which stands in for the friends window and
// records the wParam of each WM_PROFILE_CLOSED. The dialogs are locals of the tests, so they are
// gone before the notify window and the faces they were given.
class ProfileDialogTest : public ::testing::Test
{
protected:
    ProfileDialogTest()
        : notify("profile owner", 120, 60, [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
              if (message == WM_PROFILE_CLOSED)
                  closed.push_back(wParam);
              return false;
          })
    {}

    // A card whose values differ from field to field, so a text in the wrong label shows up.
    // Gender "0" is displayed as 女, and an experience of 480 makes level 21.
    static tagProfileCard Fixture()
    {
        tagProfileCard card;
        card.account = "vera";
        card.nickname = "薇拉";
        card.gender = "0";
        card.business = "教育";
        card.age = "24";
        card.height = "165";
        card.education = "本科";
        card.zodiac = "兔";
        card.constellation = "双鱼座";
        card.school = "师范大学";
        card.bloodtype = "A";
        card.province = "浙江";
        card.city = "杭州";
        card.desc = "喜欢下棋";
        card.charmpoint = "88";
        card.faceId = 0;
        card.experience = "480";
        card.userId = 201;
        return card;
    }

    // Opens the dialog on screen at (100, 100) with the card.
    std::unique_ptr<CPersonInfoDlg> Open(const tagProfileCard& card, int showAddButton)
    {
        // Everything is set before Create, so the dialog has its card, faces and button choice
        // when it is initialised. The result is null when the window cannot be created, which the
        // tests assert first.
        auto dialog = std::make_unique<CPersonInfoDlg>(notify.Handle(), nullptr);
        dialog->SetFaces(faces);
        dialog->SetTitle("查看个人资料");
        dialog->SetCard(card);
        dialog->SetShowAddButton(showAddButton);
        if (!dialog->Create(IDD_PROFILE, nullptr))
            return nullptr;
        // SWP_NOSIZE makes the two zeros count for nothing: the size stays that of the dialog
        // template. The repaint and the pumping below finish the drawing before a test reads
        // pixels.
        dialog->SetWindowPos(&CWnd::wndTopMost, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ::RedrawWindow(dialog->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        wintest::PumpMessages(30);
        return dialog;
    }

    CFaceImgMgr faces;
    wintest::TestWindow notify;
    std::vector<WPARAM> closed;
};

std::string Label(const CPersonInfoDlg& dialog, int id) { return wintest::WindowText(::GetDlgItem(dialog.m_hWnd, id)); }

}  // namespace

TEST_F(ProfileDialogTest, EveryFieldOfTheCardIsShown)
{
    std::unique_ptr<CPersonInfoDlg> dialog = Open(Fixture(), 1);
    ASSERT_TRUE(dialog);
    // The texts are compared whole, with the caption in front and the spaces that pad it; a change
    // of padding in the dialog has to be made here too.
    const struct
    {
        int id;
        const char* text;
    } labels[] = {
        {IDC_PROFILE_ACCOUNT_LABEL, "游戏账号："},
        {IDC_PROFILE_ACCOUNT, "vera"},
        {IDC_PROFILE_NICKNAME_LABEL, "中文昵称："},
        {IDC_PROFILE_NICKNAME, "薇拉"},
        {IDC_PROFILE_GENDER, "性        别：女"},
        {IDC_PROFILE_CHARM, "魅        力：88"},
        {IDC_PROFILE_BUSINESS, "所属行业：教育"},
        {IDC_PROFILE_AGE, "年龄：24"},
        {IDC_PROFILE_HEIGHT, "身高：165"},
        {IDC_PROFILE_EDUCATION, "学        历：本科"},
        {IDC_PROFILE_ZODIAC, "生肖：兔"},
        {IDC_PROFILE_CONSTELLATION, "星座：双鱼座"},
        {IDC_PROFILE_SCHOOL, "毕业院校：师范大学"},
        {IDC_PROFILE_BLOODTYPE, "血型：A"},
        {IDC_PROFILE_PROVINCE, "省            ：浙江"},
        {IDC_PROFILE_CITY, "城市：杭州"},
        {IDC_PROFILE_DESC, "个人说明：喜欢下棋"},
        {IDC_PROFILE_LEVEL_LABEL, "等        级："},
    };
    for (const auto& label : labels)
        EXPECT_EQ(Label(*dialog, label.id), label.text) << "control " << label.id;
    EXPECT_TRUE(wintest::IsShown(::GetDlgItem(dialog->m_hWnd, IDC_PROFILE_ADD)));
    EXPECT_EQ(wintest::WindowText(dialog->m_hWnd), "查看个人资料");
    EXPECT_TRUE(wintest::ExStyle(dialog->m_hWnd) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(wintest::ExStyle(dialog->m_hWnd) & WS_EX_APPWINDOW);
    // The notify window passed to the constructor only receives messages; it must not become the
    // dialog's owner.
    EXPECT_EQ(::GetWindow(dialog->m_hWnd, GW_OWNER), nullptr);

    // The framed avatar (faceId 0: the built-in 195) and the level row of 21 at (94, 154): one
    // sixteen, one four and one one.
    const wintest::Capture pixels = wintest::Capture::FromWindow(dialog->m_hWnd);
    // Level 21 is 16 + 4 + 1, so the row holds one icon of each kind, at marker pictures 3, 2 and
    // 1. The last probe, at x 140, lies right of the third icon and must show the bare background.
    // The avatar is picture 1, the built-in one for gender "0".
    const struct
    {
        int x, y;
        uint32_t expected;
        const char* what;
    } probes[] = {
        {238, 100, 0xACA899, "the frame's outer edge"},
        {239, 100, 0x646F71, "the frame's dark edge"},
        {341, 100, 0xFFFFE1, "the frame's light edge"},
        {290, 110, MarkerColour(kStripAvatars, 1), "the avatar"},
        {101, 161, MarkerColour(kStripLevels, 3), "the sixteen-level icon"},
        {114, 160, MarkerColour(kStripLevels, 2), "the four-level icon"},
        {126, 160, MarkerColour(kStripLevels, 1), "the one-level icon"},
        {140, 160, 0xC4C4C4, "nothing after the row"},
    };
    for (const auto& probe : probes) {
        const uint32_t got = pixels.Pixel(probe.x, probe.y);
        EXPECT_EQ(got, probe.expected) << probe.what << " at (" << probe.x << "," << probe.y << "): got " << Hex(got)
                                       << ", expected " << Hex(probe.expected);
    }
    // The window is destroyed while the object is still whole. Left to CWnd's destructor, the
    // closing messages would no longer reach the overrides of CPersonInfoDlg.
    dialog->DestroyWindow();
}

// Both buttons can be tried on one dialog because a press only sends word to the notify window and
// leaves the dialog's window standing. The record is cleared before each press, so an entry from
// the first button cannot pass for the second.
TEST_F(ProfileDialogTest, WithoutTheAddButtonAndBothClosesTellTheFriendsWindow)
{
    std::unique_ptr<CPersonInfoDlg> dialog = Open(Fixture(), 0);
    ASSERT_TRUE(dialog);
    const HWND add = ::GetDlgItem(dialog->m_hWnd, IDC_PROFILE_ADD);
    EXPECT_FALSE(wintest::IsShown(add));
    EXPECT_FALSE(wintest::IsEnabled(add));
    for (int button : {IDC_PROFILE_CLOSE, IDC_PROFILE_DISMISS}) {
        closed.clear();
        wintest::PressButton(::GetDlgItem(dialog->m_hWnd, button));
        ASSERT_TRUE(wintest::WaitUntil([&] { return !closed.empty(); }, 3000)) << "button " << button;
        // The message carries the address of the dialog object, which tells the receiver which of
        // its dialogs was closed.
        EXPECT_EQ(closed[0], reinterpret_cast<WPARAM>(dialog.get())) << "button " << button;
        EXPECT_TRUE(::IsWindow(dialog->m_hWnd)) << "the friends window destroys it, not the dialog itself";
    }
    dialog->DestroyWindow();
}

// The card comes from an SdkVCardEvent through ProfileCardOf, with oversized texts, line breaks,
// '&' signs and numbers that fit no integer type.
TEST_F(ProfileDialogTest, AHostileCardIsShownAsPlainTextCutAndClamped)
{
    SdkVCardEvent event("mallory");
    event.nickname = std::string(3000, 'N');
    event.gender = "1";
    event.desc = "&Click\r\nhere" + std::string(2000, 'x');
    event.city = "杭州&&";
    event.faceId = INT32_MAX;
    // Twenty digits are more than even 64 bits can hold, so both this number and the user id below
    // test clamping rather than wrapping.
    event.experience = "99999999999999999999";
    event.userid = "-99999999999999999999";
    std::unique_ptr<CPersonInfoDlg> dialog = Open(ProfileCardOf(event), 1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Label(*dialog, IDC_PROFILE_NICKNAME), std::string(kProfileFieldBytes, 'N'));
    const std::string desc = Label(*dialog, IDC_PROFILE_DESC);
    // The caption's five characters take 10 bytes in the two-byte code page, and "&Click  here"
    // takes 12, together 22. The CR and the LF have each become a space.
    EXPECT_EQ(desc.substr(0, 22), "个人说明：&Click  here");
    // The limit counts the note alone; the caption in front comes on top of it.
    EXPECT_EQ(desc.size(), std::string("个人说明：").size() + kProfileNoteBytes);
    // Reading the text back gives both '&' whether or not the control treats them as prefixes, so
    // the style is checked separately below.
    EXPECT_EQ(Label(*dialog, IDC_PROFILE_CITY), "城市：杭州&&");
    EXPECT_TRUE(wintest::Style(::GetDlgItem(dialog->m_hWnd, IDC_PROFILE_CITY)) & SS_NOPREFIX)
        << "an '&' would be a mnemonic";
    EXPECT_EQ(dialog->Card().userId, INT32_MIN);
    // The avatar number names no picture: the built-in male one; the level row stops in the client.
    const wintest::Capture pixels = wintest::Capture::FromWindow(dialog->m_hWnd);
    EXPECT_EQ(pixels.Pixel(290, 110), MarkerColour(kStripAvatars, 0)) << "got " << Hex(pixels.Pixel(290, 110));
    EXPECT_EQ(pixels.Pixel(101, 161), MarkerColour(kStripLevels, 3)) << "got " << Hex(pixels.Pixel(101, 161));
    // The same column as the avatar probe above, but at the height of the level row. An unbounded
    // row of icons would reach it and show a level colour instead.
    EXPECT_EQ(pixels.Pixel(290, 158), MarkerColour(kStripAvatars, 0))
        << "the level row runs over the avatar: got " << Hex(pixels.Pixel(290, 158));
    dialog->DestroyWindow();
}

// "加为好友" as the card's view request says: at the limit from a request, the requester is
// removed and a box says so; below it, the add-friend dialog's text goes with the request.
TEST_F(ProfileDialogTest, AddingKeepsTheFriendLimitOfItsViewRequest)
{
    struct Case
    {
        int friendCount;
        std::vector<std::string> calls;
        std::vector<std::string> shown;
    };
    // 200 friends is the limit and 199 the last count below it. In the second case vera, 薇拉, 201
    // and 480 come from the card, while "hello" is the answer of the fake prompt.
    const Case cases[] = {
        {200, {"remove vera"}, {std::string("notice ") + kFriendLimitTitle + "|" + kFriendLimitText}},
        {199, {"add vera [hello] 薇拉 201 480 0 0"}, {"ask 薇拉"}},
    };
    for (const Case& c : cases) {
        // New fakes for each case, so that calls do not add up. They are declared before the
        // dialog, which uses them when the button is pressed, and so outlive it.
        CFakeSession session;
        CFakePrompts prompts;
        auto dialog = std::make_unique<CPersonInfoDlg>(notify.Handle(), nullptr);
        dialog->SetCard(Fixture());
        dialog->SetFriendCount(c.friendCount);
        dialog->SetLimitCheck(true, true);
        dialog->SetContacts(session, prompts);
        ASSERT_TRUE(dialog->Create(IDD_PROFILE, nullptr));
        // The records are compared right after the press without waiting, so the add handler has
        // to do its work within the click.
        wintest::PressButton(::GetDlgItem(dialog->m_hWnd, IDC_PROFILE_ADD));
        EXPECT_EQ(session.calls, c.calls) << c.friendCount << " friends";
        EXPECT_EQ(prompts.shown, c.shown) << c.friendCount << " friends";
        dialog->DestroyWindow();
    }
}
