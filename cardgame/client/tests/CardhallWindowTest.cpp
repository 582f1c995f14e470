// The game dialog of cardhall on the real game frame, driven by messages under Wine.
#include "CardButtons.h"
#include "CardResultPanel.h"
#include "CardTableDlg.h"
#include "CardTableRecords.h"
#include "Resource.h"
#include "SelectDlg.h"
#include "WinTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Puts the suit in the high four bits and the rank in the low four: S(10) is 0x1A and B(10) is
// 0x2A. The rank must stay below 16 or it would change the suit bits.
constexpr uint8_t S(int rank) { return static_cast<uint8_t>(0x10 | rank); }
// Lies outside 3001 to 3003, the ids Start gives to the seated players, so the watcher is never
// mistaken for one of them.
constexpr DWORD kOwnWatcherId = 4001;
constexpr uint8_t B(int rank) { return static_cast<uint8_t>(0x20 | rank); }

// The tests rely on the order of these cards: index 5 is S(6), the card that gets clicked, and
// index 0 is S(1), the card expected when auto-play or an expired clock plays for the player.
const uint8_t kBankerHand[20] = {S(1), S(2), S(3), S(4), S(5), S(6), S(8), S(9), S(9), S(10),
                                 B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8), B(9), B(10)};
// Holds two S(4) for a bump, and S(2), S(3), S(5) and S(6) around them for an eat, so an S(4)
// played by another chair brings up both buttons.
const uint8_t kClaimHand[19] = {S(2), S(3), S(4), S(4), S(5), S(6), S(8), S(9),  B(1), B(1),
                                B(2), B(3), B(5), B(5), B(6), B(8), B(9), B(10), B(10)};

// The program's settings live in an INI file of the test's own.
class CTestApp : public CWinApp
{
public:
    CTestApp()
    {
        char folder[MAX_PATH];
        ::GetTempPathA(MAX_PATH, folder);
        path = std::string(folder) + "cardhall_window_test.ini";
        // The profile name points into the buffer of `path`, so `path` must not be changed or
        // destroyed while the application object is in use.
        m_pszProfileName = path.c_str();
    }
    std::string path;
};
CTestApp theTestApp;

// Writes each byte as two hex digits and a space, so a failed comparison prints readable records.
// The buffer of four holds exactly those three characters and the terminator.
std::string Bytes(const std::vector<BYTE>& bytes)
{
    std::string text;
    char hex[4];
    for (BYTE b : bytes) {
        std::snprintf(hex, sizeof hex, "%02X ", b);
        text += hex;
    }
    return text;
}

// Builds the expected record as the raw memory of a tagCardAction, to be compared whole with what
// was sent. The serial comes before the two extra cards in the parameters but last in the record,
// so most callers can leave those cards out.
std::vector<BYTE> ActionBytes(uint16_t code, uint8_t param, uint8_t card, uint32_t serial, uint8_t card2 = 0,
                              uint8_t card3 = 0)
{
    tagCardAction action{code, param, card, card2, card3, serial};
    std::vector<BYTE> bytes(sizeof action);
    std::memcpy(bytes.data(), &action, sizeof action);
    return bytes;
}

class CardhallWindowTest : public ::testing::Test
{
protected:
    // Builds a three-seat table with users 3001 to 3003 on chairs 0 to 2 and opens the dialog on
    // it. The script has to be set before CreateFrame. A failed ASSERT leaves only this function,
    // not the test that called it.
    void Start(bool sound = true, uint16_t me = 0, bool watcher = false)
    {
        TableScript script;
        script.seatCount = 3;
        script.seatCountGiven = true;
        script.ownChair = me;
        script.sound = sound;
        script.ownWatcher = watcher;
        script.ownUserId = watcher ? kOwnWatcherId : 0;
        const char* names[3] = {"我自己", "小美", "老张"};
        for (uint16_t chair = 0; chair < 3; ++chair) {
            TableScriptUser user;
            user.chair = chair;
            user.male = chair != 1;
            user.userId = 3001 + chair;
            user.nickname = names[chair];
            script.users.push_back(user);
        }
        dialog = std::make_unique<CCardTableDlg>();
        dialog->SetTableScript(script);
        theTestApp.m_pMainWnd = dialog.get();
        ASSERT_TRUE(dialog->CreateFrame(nullptr));
        // The clock tests send the timer message themselves or move the clock's start, so the
        // automatic tick is turned off to keep the number of sent records predictable.
        dialog->SetClockAutoTick(false);
        wintest::PumpMessages(200);
    }
    // Tests that loop over cases call this by hand between passes, and the framework calls it once
    // more at the end. The null checks make that second call do nothing to the dialog. The window
    // is destroyed while its C++ object still exists.
    void TearDown() override
    {
        if (dialog && dialog->m_hWnd != nullptr)
            dialog->DestroyWindow();
        theTestApp.m_pMainWnd = nullptr;
        dialog.reset();
        wintest::PumpMessages(50);
    }
    // Hands a server record to the dialog and then pumps messages, so that posted work and
    // repaints are done before the caller checks the outcome. The size is narrowed to a WORD, so a
    // record must stay below 65536 bytes.
    bool Command(uint16_t sub, const void* data, size_t size)
    {
        const bool ok = dialog->InjectTableCommand(sub, data, static_cast<WORD>(size));
        wintest::PumpMessages(100);
        return ok;
    }
    // Copies `count` cards without checking them against the record's array. The callers deal 20
    // cards when the own chair 0 banks and 19 when chair 1 does.
    bool RoundStart(uint8_t banker, const uint8_t* hand, uint32_t count)
    {
        tagCardRoundStart record{};
        record.wallCount = 40;
        record.dealtCount = count;
        std::memcpy(record.cards, hand, count);
        record.banker = banker;
        return Command(CARD_SC_ROUND_START, &record, sizeof record);
    }
    // Plays the server's part for an action of `chair`. The serial given here is the one the
    // client's next answer is expected to carry.
    bool ServerAction(uint8_t chair, uint16_t code, uint8_t card, uint8_t next, uint32_t serial)
    {
        tagCardServerAction record{39, chair, code, 1, card, next, {0, 0}, serial};
        return Command(CARD_SC_ACTION, &record, sizeof record);
    }
    std::vector<BYTE> LastSent()
    {
        const auto& sent = dialog->SentRecords();
        // Calling back() on an empty list is undefined, so no record at all becomes an empty
        // vector, which simply fails the comparison.
        return sent.empty() ? std::vector<BYTE>() : sent.back().bytes;
    }
    HWND ViewWindow() { return dialog->View().m_hWnd; }
    // A round in play seen from chair 0: chair 1 banks and is to move; the own hand holds `own`.
    static tagCardScenePlay PlayScene(std::initializer_list<uint8_t> own, uint8_t othersCount)
    {
        tagCardScenePlay scene{};
        scene.ownChair = 0;
        scene.currentChair = 1;
        scene.banker = 1;
        scene.phase = 2;
        // The own count is stored twice, here and in ownHand.count, and both must agree with the
        // cards copied below. The other two chairs get only a count, since their cards are not
        // known to the viewer.
        scene.handCounts[0] = static_cast<uint8_t>(own.size());
        scene.handCounts[1] = scene.handCounts[2] = othersCount;
        scene.ownHand.count = static_cast<uint32_t>(own.size());
        std::copy(own.begin(), own.end(), scene.ownHand.cards);
        return scene;
    }
    // A child's rectangle in the view's client coordinates; empty when it is hidden.
    RECT InView(HWND child)
    {
        // The zero rectangle of a hidden window intersects nothing, so the overlap checks pass for
        // buttons that are not on screen.
        if (!wintest::IsShown(child))
            return RECT{};
        // A RECT is mapped as its two corner points, hence the count of 2 in the mapping call.
        RECT r = wintest::WindowRect(child);
        ::MapWindowPoints(nullptr, ViewWindow(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The extent of a table text in the view's own font.
    SIZE TextExtent(const std::string& text)
    {
        CClientDC dc(&dialog->View());
        // TableFont returns null when the font has no handle; the text is then measured in the
        // DC's own font. A selected font is put back before the DC is released.
        CFont* old = dialog->View().TableFont() ? dc.SelectObject(dialog->View().TableFont()) : nullptr;
        const CSize size = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        if (old != nullptr)
            dc.SelectObject(old);
        return SIZE{size.cx, size.cy};
    }
    HWND ButtonWindow(unsigned id) { return dialog->View().Button(id)->m_hWnd; }

    std::unique_ptr<CCardTableDlg> dialog;
};

// ---- start-up -------------------------------------------------------------------------------------

TEST_F(CardhallWindowTest, StartsWithTitleIconAndMusicThatFollowsTheSoundSwitch)
{
    // The sound switch is part of the start script, so each pass needs a new dialog. With sound
    // off the music is still opened and logged, but it is paused: the handle must exist in both
    // passes and only the paused state differs.
    for (bool sound : {true, false}) {
        Start(sound);
        const std::string title = wintest::WindowText(dialog->m_hWnd);
        EXPECT_EQ(title, "疯狂斜须 --  Ver：1.0.0.0") << "got " << title;
        EXPECT_NE(::SendMessageA(dialog->m_hWnd, WM_GETICON, ICON_BIG, 0), 0) << "got no big icon";
        EXPECT_NE(::SendMessageA(dialog->m_hWnd, WM_GETICON, ICON_SMALL, 0), 0) << "got no small icon";
        EXPECT_TRUE(wintest::Style(dialog->m_hWnd) & WS_MAXIMIZEBOX);
        ASSERT_FALSE(dialog->SoundLog().empty());
        EXPECT_EQ(dialog->SoundLog()[0], "sound BK_SOUND loop");
        EXPECT_NE(dialog->MusicHandle(), nullptr);
        EXPECT_EQ(dialog->IsMusicPaused(), !sound) << "sound " << sound;
        ASSERT_NE(dialog->MeldChoiceWindow(), nullptr);
        EXPECT_FALSE(wintest::IsShown(dialog->MeldChoiceWindow()->m_hWnd)) << "the popup starts hidden";
        TearDown();
    }
}

// ---- the option dialog --------------------------------------------------------------------------

struct OptionScript
{
    // Carries orders to the timer callback and its findings back. The check states start at -1,
    // which is neither checked nor unchecked, so a value that was never read cannot pass for a
    // real one.
    bool cancel = false;
    bool ran = false;
    int soundChecked = -1;
    int watchChecked = -1;
    std::string selected;
};
// Global because a timer procedure has no parameter for user data.
OptionScript g_option;

// Operates the option dialog from inside its own modal loop: OnOptionDialog does not return until
// the dialog closes, but that loop still dispatches the timer. While the dialog is not yet visible
// the callback returns with the timer running, and so tries again at the next tick. Once it is
// visible the timer is stopped first, so the buttons are pressed only once.
void CALLBACK DriveOptionDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = wintest::FindTopLevel(nullptr, "游戏配置", ::GetCurrentProcessId());
    if (dialog == nullptr || !::IsWindowVisible(dialog))
        return;
    ::KillTimer(nullptr, id);
    g_option.ran = true;
    g_option.soundChecked = wintest::CheckState(wintest::Child(dialog, IDC_OPTION_SOUND));
    g_option.watchChecked = wintest::CheckState(wintest::Child(dialog, IDC_OPTION_WATCH));
    HWND combo = wintest::Child(dialog, IDC_OPTION_SPACE);
    const auto items = wintest::ComboItems(combo);
    const int selection = wintest::ComboSelection(combo);
    g_option.selected = selection >= 0 && selection < static_cast<int>(items.size()) ? items[selection] : "";
    // The sound box is toggled in both passes: Cancel has to discard the change and OK has to
    // apply it.
    wintest::PressButton(wintest::Child(dialog, IDC_OPTION_SOUND));
    wintest::PressButton(wintest::Child(dialog, g_option.cancel ? IDCANCEL : IDOK));
}

TEST_F(CardhallWindowTest, OptionDialogRoundTripsItsSettings)
{
    ::WritePrivateProfileStringA("GameOption", "CardSpace", "12", theTestApp.path.c_str());
    ::WritePrivateProfileStringA("GameOption", "DeasilOrder", "7", theTestApp.path.c_str());
    Start(true);
    // The file was written before Start because the settings are read while the dialog comes up.
    // The stored 7 is loaded as 1 and the stored 12 as 30.
    EXPECT_EQ(dialog->Table().deasilOrder, 1) << "any nonzero order counts as 1";
    EXPECT_EQ(dialog->Table().cardSpace, 30);

    // Cancel has to come first. The OK pass turns the sound off and rewrites the file, after which
    // the checks for a checked sound box and for the stored 12 and 7 would no longer hold.
    for (bool cancel : {true, false}) {
        g_option = OptionScript();
        g_option.cancel = cancel;
        // With no window the system picks the timer id, so the returned value is kept. The kill
        // after the dialog closes covers the case where the callback never got to stop it.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, DriveOptionDialog);
        dialog->OnOptionDialog();
        ::KillTimer(nullptr, timer);
        ASSERT_TRUE(g_option.ran) << "the option dialog did not show";
        EXPECT_EQ(g_option.soundChecked, BST_CHECKED);
        EXPECT_EQ(g_option.watchChecked, BST_CHECKED) << "the frame lets others watch";
        EXPECT_EQ(g_option.selected, "30") << "got '" << g_option.selected << "'";
        // Cancel changes nothing; OK turns the sound off and pauses the music.
        EXPECT_EQ(dialog->IsEnableSound(), cancel) << "cancel " << cancel;
        EXPECT_EQ(dialog->IsMusicPaused(), !cancel);
        // The default of -1 becomes the largest UINT, so a missing key matches neither expected
        // value. Cancel leaves the raw 12 and 7 in the file, while OK writes back the loaded 30
        // and 1.
        const UINT space = ::GetPrivateProfileIntA("GameOption", "CardSpace", -1, theTestApp.path.c_str());
        EXPECT_EQ(space, cancel ? 12u : 30u) << "cancel " << cancel;
        const UINT order = ::GetPrivateProfileIntA("GameOption", "DeasilOrder", -1, theTestApp.path.c_str());
        EXPECT_EQ(order, cancel ? 7u : 1u);
    }
}

// ---- the hand and the buttons -------------------------------------------------------------------

TEST_F(CardhallWindowTest, ClickOnAHandCardPlaysItOnce)
{
    Start();
    ASSERT_TRUE(RoundStart(0, kBankerHand, 20));
    // The client sends this by itself after the deal, before any click. The serial is 0 because no
    // server action has arrived yet.
    EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_NO_HU, 1, 0, 0)));
    wintest::SaveScreenshot(dialog->m_hWnd, "cardhall_deal");
    // What the player reads stays clear of the buttons: the cards left under the wall.
    {
        CClientDC dc(&dialog->View());
        // WallTextRect measures with whatever font is selected, so the table font has to be in the
        // DC for the rectangle to match the painted text.
        CFont* old = dc.SelectObject(dialog->View().TableFont());
        const CRect wallText = dialog->View().WallTextRect(&dc);
        dc.SelectObject(old);
        ASSERT_FALSE(wallText.IsRectEmpty()) << "no wall text";
        for (unsigned id : {IDC_CARD_PLAY_HINT, IDC_CARD_CANCEL, IDC_CARD_EAT, IDC_CARD_START}) {
            RECT overlap{};
            const RECT button = InView(ButtonWindow(id));
            EXPECT_FALSE(::IntersectRect(&overlap, &wallText, &button))
                << "button " << id << " (" << button.left << ", " << button.top << ", " << button.right << ", "
                << button.bottom << ") covers the wall text (" << wallText.left << ", " << wallText.top << ", "
                << wallText.right << ", " << wallText.bottom << ")";
        }
    }

    const CCardTableLayout& layout = dialog->View().Layout();
    // Cards lie 30 pixels apart, so this points 10 pixels into the strip of index 5. At 40 pixels
    // below the hand's top the pointer is still on the card after it has been lifted by 16.
    const int x = layout.HandLeft(20, 30) + 5 * 30 + 10;
    const int y = layout.handTop + 40;
    wintest::MouseMove(ViewWindow(), x, y);
    wintest::PumpMessages(100);
    EXPECT_EQ(dialog->Table().hoverIndex, 5);
    {
        // The card under the pointer is lifted by 16 pixels, its neighbours stay down.
        const wintest::Capture view = wintest::Capture::FromWindow(ViewWindow());
        const int left = layout.HandLeft(20, 30);
        // Eight pixels above the hand's top only a lifted card can be seen. The red channel, bits
        // 16 to 23, tells light card paper (above 0xC0) from the darker table (below 0x80).
        const std::uint32_t lifted = view.Pixel(left + 5 * 30 + 3, layout.handTop - 8);
        const std::uint32_t beside = view.Pixel(left + 3 * 30 + 3, layout.handTop - 8);
        EXPECT_GT((lifted >> 16) & 0xFF, 0xC0u) << "got " << wintest::Hex(lifted) << ", expected card paper";
        EXPECT_LT((beside >> 16) & 0xFF, 0x80u) << "got " << wintest::Hex(beside) << ", expected the table";
    }
    // The deal has already caused a record, so the click is judged by the difference and not by
    // the total.
    const size_t before = dialog->SentRecords().size();
    wintest::Click(ViewWindow(), x, y);
    wintest::PumpMessages(150);
    ASSERT_EQ(dialog->SentRecords().size(), before + 1)
        << "got " << dialog->SentRecords().size() - before << " records, expected 1";
    EXPECT_EQ(dialog->SentRecords().back().sub, CARD_CS_ACTION);
    EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_PLAY, 1, kBankerHand[5], 0)));
    // The card leaves the shown hand at once, from 20 to 19, without waiting for the server's
    // answer.
    EXPECT_EQ(dialog->Table().ShownHandCount(), 19);

    // A second click while the card waits for the server sends nothing.
    wintest::MouseMove(ViewWindow(), x, y);
    wintest::Click(ViewWindow(), x, y);
    wintest::PumpMessages(150);
    EXPECT_EQ(dialog->SentRecords().size(), before + 1);
}

TEST_F(CardhallWindowTest, ActionButtonsSendTheirRecordsWithTheSerial)
{
    Start();
    ASSERT_TRUE(RoundStart(1, kClaimHand, 19));
    // Chair 1 plays S(4) to a hand with two S(4) and their neighbours: bump, eat and cancel are
    // offered, hu is not. The serial 0x21 must come back in the bump record.
    ASSERT_TRUE(ServerAction(1, CARD_ACT_PLAY, S(4), 1, 0x21));
    for (unsigned id : {IDC_CARD_CANCEL, IDC_CARD_EAT, IDC_CARD_BUMP})
        EXPECT_TRUE(wintest::IsShown(ButtonWindow(id))) << "button " << id << " hidden, expected shown";
    EXPECT_FALSE(wintest::IsShown(ButtonWindow(IDC_CARD_HU)));

    wintest::PressButton(ButtonWindow(IDC_CARD_BUMP));
    wintest::PumpMessages(100);
    EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_BUMP, 1, 0, 0x21)));
    EXPECT_FALSE(wintest::IsShown(ButtonWindow(IDC_CARD_BUMP)));

    // No server record confirmed the bump, so the hand is unchanged and a second S(4) opens the
    // same claims again. The cancel must carry the newest serial, 0x23, not the 0x21 of the first
    // claim.
    ASSERT_TRUE(ServerAction(2, CARD_ACT_CANCEL, 0, 1, 0x22));
    ASSERT_TRUE(ServerAction(1, CARD_ACT_PLAY, S(4), 1, 0x23));
    wintest::PressButton(ButtonWindow(IDC_CARD_CANCEL));
    wintest::PumpMessages(100);
    EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_CANCEL, 1, 0, 0x23)));
}

TEST_F(CardhallWindowTest, AutoPlayButtonsSwapAndPlayForThePlayer)
{
    Start();
    ASSERT_TRUE(RoundStart(0, kBankerHand, 20));
    EXPECT_TRUE(wintest::IsShown(ButtonWindow(IDC_CARD_AUTO_ON)));
    wintest::PressButton(ButtonWindow(IDC_CARD_AUTO_ON));
    wintest::PumpMessages(100);
    EXPECT_FALSE(wintest::IsShown(ButtonWindow(IDC_CARD_AUTO_ON)));
    EXPECT_TRUE(wintest::IsShown(ButtonWindow(IDC_CARD_AUTO_OFF)));
    // One press both swaps the buttons and plays at once, since it is the own turn after the deal;
    // the card is S(1), the first of the hand.
    EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_PLAY, 1, S(1), 0)));
    EXPECT_TRUE(dialog->View().m_bAutoPlay);
    wintest::PressButton(ButtonWindow(IDC_CARD_AUTO_OFF));
    wintest::PumpMessages(100);
    EXPECT_FALSE(dialog->View().m_bAutoPlay);
}

// ---- the meld-choice popup ---------------------------------------------------------------------

TEST_F(CardhallWindowTest, PopupSizeAndHitTestForOneToSixOptions)
{
    Start();
    ASSERT_TRUE(RoundStart(1, kClaimHand, 19));
    // Gives the table the serial 0x30, which every eat record sent from the popup below has to
    // repeat.
    ASSERT_TRUE(ServerAction(1, CARD_ACT_PLAY, S(2), 1, 0x30));
    CSelectDlg* popup = dialog->MeldChoiceWindow();
    // One bit for each eat kind, with 8 left out. For n = 3 the loop gives 1 | 2 | 4 = 7, and the
    // last column, option 2, must send kBits[2] = 4.
    static const uint8_t kBits[6] = {1, 2, 4, 16, 32, 64};
    for (int n = 1; n <= 6; ++n) {
        CCardMeldChoice& choice = dialog->Table().choice;
        uint8_t bits = 0;
        for (int i = 0; i < n; ++i)
            bits |= kBits[i];
        // Fills the shared choice directly instead of pressing the eat button, so the number of
        // columns is under the test's control. It is done anew in each pass because the click at
        // the end of the previous pass has used the choice up.
        choice.FillEat(bits, CCardCode(S(5)));
        choice.mode = CCardMeldChoice::MODE_EAT;
        choice.anchor = tagCardRect{0, 0, 100, 100};
        popup->ShowWindow(SW_SHOW);
        popup->Reposition();
        wintest::PumpMessages(80);
        const RECT rect = wintest::WindowRect(popup->m_hWnd);
        // Each column adds 30 pixels to a fixed 6: three options give 96 and six give 186. Height
        // and position do not depend on the number of options, as the anchor is the same in each
        // pass.
        EXPECT_EQ(rect.right - rect.left, n * 30 + 6) << n << " options";
        EXPECT_EQ(rect.bottom - rect.top, 183) << n << " options";
        EXPECT_EQ(rect.left, 345);
        EXPECT_EQ(rect.top, 395);
        if (n == 3)
            wintest::SaveScreenshot(popup->m_hWnd, "cardhall_popup");
        // Click the last option: the popup sends that eat kind and hides.
        const int option = n - 1;
        // The move must come before the click: the popup's release handler ignores its point and
        // takes the option from the last mouse move.
        wintest::MouseMove(popup->m_hWnd, option * 30 + 10, 20);
        wintest::Click(popup->m_hWnd, option * 30 + 10, 20);
        wintest::PumpMessages(100);
        EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_EAT, kBits[option], 0, 0x30))) << n << " options";
        EXPECT_FALSE(wintest::IsShown(popup->m_hWnd));
    }
}

// ---- the round result ------------------------------------------------------------------------

TEST_F(CardhallWindowTest, RoundEndShowsTheResultPanel)
{
    Start();
    ASSERT_TRUE(RoundStart(0, kBankerHand, 20));
    tagCardRoundResult result{};
    result.winner = 0;
    result.huCards[0] = result.huCards[1] = S(5);
    // Eleven cards in code order; winnerHand.count must match the array's length because the whole
    // array is copied into the record.
    const uint8_t hand[11] = {S(1), S(1), S(1), S(2), S(5), S(5), S(7), S(10), B(1), B(1), B(1)};
    result.winnerHand.count = 11;
    std::memcpy(result.winnerHand.cards, hand, sizeof hand);
    // Sets two hand-type bits at once, 0x2 | 0x8 = 0xA, so the panel has more than one type to
    // show.
    result.handTypes = 0x2 | 0x8;
    result.totalXi = 8;
    result.scores[0] = 20;
    result.bonusScores[0] = 40;
    ASSERT_TRUE(Command(CARD_SC_ROUND_END, &result, sizeof result));
    EXPECT_EQ(dialog->Table().resultShown, 1);
    EXPECT_TRUE(wintest::IsShown(ButtonWindow(IDC_CARD_START)));
    dialog->View().ReDrawGameView(2);
    wintest::PumpMessages(100);
    wintest::SaveScreenshot(dialog->m_hWnd, "cardhall_result");
    // Every line of the panel lies on its picture, and no button covers one.
    const std::vector<tagCardPanelItem> items = dialog->View().ResultPanelItems();
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(items.front().kind, tagCardPanelItem::BACKGROUND);
    // The background item gives only the top left corner; the size of 316 by 350 is that of the
    // panel picture.
    const RECT panel{items.front().x, items.front().y, items.front().x + 316, items.front().y + 350};
    int texts = 0;
    for (const tagCardPanelItem& item : items) {
        if (item.kind != tagCardPanelItem::TEXT)
            continue;
        ++texts;
        const SIZE extent = TextExtent(item.text);
        const RECT line{item.x, item.y, item.x + extent.cx, item.y + extent.cy};
        RECT inside{};
        ::IntersectRect(&inside, &line, &panel);
        // The line lies wholly inside the panel exactly when cutting it with the panel leaves it
        // unchanged. A line running 10 pixels past the right edge would come back 10 pixels
        // shorter and fail.
        EXPECT_TRUE(::EqualRect(&inside, &line))
            << "'" << item.text << "' runs to (" << line.right << ", " << line.bottom << "), past the panel's ("
            << panel.right << ", " << panel.bottom << ")";
        for (unsigned id : {IDC_CARD_START, IDC_CARD_AUTO_ON, IDC_CARD_AUTO_OFF}) {
            RECT overlap{};
            const RECT button = InView(ButtonWindow(id));
            EXPECT_FALSE(::IntersectRect(&overlap, &line, &button))
                << "button " << id << " covers '" << item.text << "'";
        }
    }
    EXPECT_GE(texts, 6) << "the winner's lines";
    // The panel's picture covers the middle of the table.
    const wintest::Capture view = wintest::Capture::FromWindow(ViewWindow());
    // The panel is centred and then moved 30 pixels right and 30 up; 200 and 100 lead to a point
    // inside it. In a view 1000 pixels wide this gives 342 + 30 + 200 = 572.
    const int x = (view.Width() - 316) / 2 + 30 + 200;
    const int y = (view.Height() - 350) / 2 - 30 + 100;
    const std::uint32_t pixel = view.Pixel(x, y);
    EXPECT_LT((pixel >> 16) & 0xFF, 0x60u) << "got " << wintest::Hex(pixel) << ", expected the dark panel";

    // The start button has two effects that are checked together: the result panel goes away and
    // the last record sent is the ready message.
    wintest::PressButton(ButtonWindow(IDC_CARD_START));
    wintest::PumpMessages(100);
    EXPECT_EQ(dialog->Table().resultShown, 0);
    EXPECT_TRUE(dialog->SentRecords().back().ready) << "the start button says ready";
}

}  // namespace

namespace {

// ---- the clock and the hand as painted -------------------------------------------------------

TEST_F(CardhallWindowTest, ClockExpiryComesOnceFromTheTimerNeverFromPainting)
{
    Start();
    ASSERT_TRUE(RoundStart(0, kBankerHand, 20));
    const size_t before = dialog->SentRecords().size();
    // Moves the clock's start back by 25000 so that the time is up without waiting. It is done
    // after `before` was taken, so whatever the expiry sends is counted.
    dialog->Table().clockStart -= 25000;
    for (int i = 0; i < 3; ++i) {
        dialog->View().ReDrawGameView(2);
        wintest::PumpMessages(30);
    }
    EXPECT_EQ(dialog->SentRecords().size(), before) << "painting sent a record";
    // SendMessage returns only after the dialog has handled the tick. The first of the three must
    // play a card and the other two must add nothing, although the clock's start still lies in the
    // past.
    for (int tick = 0; tick < 3; ++tick)
        ::SendMessageA(dialog->m_hWnd, WM_TIMER, CARD_TIMER_CLOCK, 0);
    wintest::PumpMessages(50);
    ASSERT_EQ(dialog->SentRecords().size(), before + 1)
        << "got " << dialog->SentRecords().size() - before << " records, expected 1";
    EXPECT_EQ(Bytes(LastSent()), Bytes(ActionBytes(CARD_ACT_PLAY, 1, S(1), 0)));
}

TEST_F(CardhallWindowTest, TheOwnUserEnteringAsPlayerOrWatcherStartsAFreshTable)
{
    struct Case
    {
        const char* what;
        bool ownWatcher;
        bool enteringWatcher;
        DWORD userId;
        // The expected outcome; it also picks the chair of an entering player further down.
        bool fresh;
    } const cases[] = {
        {"the own player", false, false, 3001, true},
        {"another player", false, false, 3009, false},
        {"the own watcher", true, true, kOwnWatcherId, true},
        {"another watcher", true, true, 4002, false},
    };
    for (const Case& c : cases) {
        Start(true, 0, c.ownWatcher);
        // A round in play makes leftovers visible: the server action below raises the serial to 7,
        // and show-cards is set to 1 by hand. A fresh table must lose the serial, any other entry
        // must keep both values.
        const tagCardScenePlay scene = PlayScene({S(1), S(4), B(9)}, 19);
        ASSERT_TRUE(dialog->InjectTableSnapshot(CARD_SCENE_PLAY, &scene, sizeof scene));
        ASSERT_TRUE(ServerAction(1, CARD_ACT_CANCEL, 0, 2, 7));
        ASSERT_EQ(dialog->Table().rules.serial, 7u) << c.what;
        dialog->Table().showCards = 1;
        tagUserData user{};
        user.cbGender = 1;
        user.dwUserID = c.userId;
        std::strcpy(user.szName, "来客");
        // Watchers enter at chair 1, the own player at chair 0 and the other player at chair 2.
        // For the two watcher cases the chair is the same, so only the user id separates them.
        user.wChairID = c.enteringWatcher ? 1 : (c.fresh ? 0 : 2);
        dialog->InjectUserEnter(user, c.enteringWatcher);
        wintest::PumpMessages(50);
        // A fresh table: the kept serial 0, and a watcher's cards shown only when allowed (not here).
        const uint32_t expectedSerial = c.fresh ? 0u : 7u;
        // Only the own watcher's entry clears the flag. The own player's entry resets the serial
        // but leaves show-cards at 1.
        const int expectedShow = c.fresh && c.ownWatcher ? 0 : 1;
        EXPECT_EQ(dialog->Table().rules.serial, expectedSerial)
            << c.what << ": got serial " << dialog->Table().rules.serial << ", expected " << expectedSerial;
        EXPECT_EQ(dialog->Table().showCards, expectedShow)
            << c.what << ": got show-cards " << dialog->Table().showCards << ", expected " << expectedShow;
        TearDown();
    }
}

TEST_F(CardhallWindowTest, WatcherWithoutPermissionSeesTheHandAsBacks)
{
    struct Case
    {
        bool allowed;
        bool back;
    } const cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        Start(true, 0, true);
        const tagCardScenePlay scene = PlayScene({S(1), S(4), B(9)}, 18);
        // The permission is set before the snapshot arrives, so the hand is taken over with the
        // right already decided.
        dialog->InjectWatchMode(c.allowed);
        // Goes straight to the table logic and not through the dialog's inject call, so the view
        // is told to redraw explicitly before the capture.
        ASSERT_TRUE(dialog->Table().OnTableSnapshot(CARD_SCENE_PLAY, true, &scene, sizeof scene));
        dialog->View().ReDrawGameView(2);
        wintest::PumpMessages(100);
        const CCardTableLayout& layout = dialog->View().Layout();
        const wintest::Capture view = wintest::Capture::FromWindow(ViewWindow());
        // The middle of the first card: paper on a face, green on a back.
        const std::uint32_t pixel = view.Pixel(layout.HandLeft(3, 30) + 4, layout.handTop + 75);
        const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF;
        EXPECT_EQ(green > red, c.back) << "allowed " << c.allowed << ": got " << wintest::Hex(pixel)
                                       << (c.back ? ", expected a card back" : ", expected a card face");
        TearDown();
    }
}

}  // namespace
