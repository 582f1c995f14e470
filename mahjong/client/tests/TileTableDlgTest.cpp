// The game dialog in the frame: what the player sees when the client starts, the voice setting
// as the dialog reads it, the replay queue driven by injected table commands, and the voices the
// frame's sound log shows.
#include "TileTableTestSupport.h"

#include "Resource.h"
#include "TileCode.h"
#include "TileQuickPhrases.h"
#include "TileRecords.h"
#include "WinTest.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The longest a wait for the replay timer's work may take. The waits end when the work is done;
// the bound only keeps a loaded machine from failing them.
const DWORD kReplayWaitMs = 15000;

// True means that the dialog took the command in, not that it queued or applied it: a command it
// drops also gives true. An empty record, as for TILE_SC_TURN, passes size 0 and a pointer that
// may be null.
bool Inject(CTileTableDlg& dialog, uint16_t sub, const Bytes& record)
{
    return dialog.InjectTableCommand(sub, record.data(), static_cast<WORD>(record.size()));
}

// A hand of 13 for the own seat (wire codes).
const Bytes kOwnHand = {0x11, 0x12, 0x13, 0x25, 0x26, 0x27, 0x33, 0x33, 0x34, 0x41, 0x41, 0x45, 0x46};

// Adds nothing to its base. It gives the tests their suite name and a fresh scratch folder each,
// so a voice setting written by one test cannot reach the next.
class TileTableDlgTest : public CScratchFolderTest
{};

TEST_F(TileTableDlgTest, StartsInTheFrameWithIconMaximiseBoxAndThePhrases)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    HWND window = table.Dialog().m_hWnd;
    EXPECT_EQ(wintest::WindowText(window), "") << "title: got '" << wintest::WindowText(window) << "', expected ''";
    EXPECT_NE(wintest::Style(window) & WS_MAXIMIZEBOX, 0)
        << "got style " << std::hex << wintest::Style(window) << ", expected WS_MAXIMIZEBOX";
    // LoadIconA returns the same shared handle when one resource is loaded again, so comparing
    // handles is enough to show that the window uses this icon.
    HICON program = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TILEHALL));
    ASSERT_NE(program, nullptr) << "icon 128 missing from the resources";
    for (WPARAM which : {WPARAM(ICON_BIG), WPARAM(ICON_SMALL)}) {
        const HICON icon = reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, which, 0));
        EXPECT_EQ(icon, program) << "icon " << which << ": got " << icon << ", expected " << program;
    }

    const std::vector<std::string> phrases = wintest::ComboItems(table.Dialog().m_QuickPhrase.m_hWnd);
    // An ASSERT, because the fixed indexes 4 and 18 below need a full list.
    ASSERT_EQ(phrases.size(), kTileQuickPhraseCount) << "got " << phrases.size() << " phrases, expected 24";
    // The four literals pin the text itself. The loop after them compares with the shared table
    // and would follow an edit made there.
    EXPECT_EQ(phrases.front(), "杀甲重！杨梅红");
    EXPECT_EQ(phrases[4], "勿讲早迟，只讲落时（把握时机）");
    EXPECT_EQ(phrases[18], "想当初,我吃过用过,白虾剥壳,白切肉蘸醋,到如今...");
    EXPECT_EQ(phrases.back(), "哈运倒鬼拔牢啊");
    for (size_t i = 0; i < phrases.size(); ++i)
        EXPECT_EQ(phrases[i], kTileQuickPhrases[i]) << "phrase " << i;
}

TEST_F(TileTableDlgTest, VoiceSettingAsTheDialogReadsIt)
{
    struct Case
    {
        const char* stored;  // nullptr: no file
        bool mandarin;
    };
    // Of these values only the exact text "0" turns Mandarin off. "00" is zero as a number too but
    // leaves it on, so the value is not judged as a number; a missing file and "no" also leave it
    // on.
    const Case cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"00", true}, {"no", true}};
    for (const Case& c : cases) {
        // Stored before the dialog is constructed, so the check holds whether the constructor or
        // the getter reads the file.
        WriteMandarinValue(c.stored);
        CTileTableDlg dialog;
        EXPECT_EQ(dialog.IsMandarinVoice(), c.mandarin) << "stored " << (c.stored ? c.stored : "<no file>") << ": got "
                                                        << dialog.IsMandarinVoice() << ", expected " << c.mandarin;
    }
}

TEST_F(TileTableDlgTest, QueuesTheReplayedCommandsAndDropsTheOthers)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    // Nothing replays while the test does not pump messages.
    const Bytes action = ActionRecord(0, TILE_ACT_DISCARD, 0x47, 3, 1);
    // Eight of the twelve numbers are queued: the count reaches 4 at 104, stays 4 at 105 and ends
    // at 8. The same action record serves for them all, so here the number decides, not the
    // content.
    const struct
    {
        uint16_t sub;
        bool queued;
    } cases[] = {{101, true},  {102, true}, {103, true}, {104, true}, {105, false}, {106, true},
                 {107, false}, {108, true}, {109, true}, {110, true}, {111, false}, {99, false}};
    size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(Inject(dialog, c.sub, action)) << "sub " << c.sub << ": got refused, expected accepted";
        expected += c.queued ? 1 : 0;
        EXPECT_EQ(dialog.QueuedCommandCount(), expected) << "after sub " << c.sub;
    }

    // Larger than a queue entry: refused whole, nothing queued.
    const Bytes huge(1025, 0);
    EXPECT_TRUE(Inject(dialog, TILE_SC_MELDS, huge));
    EXPECT_EQ(dialog.QueuedCommandCount(), expected) << "an oversized command was queued";
    // The oversized record counts as refused although Inject returned true for it. The four
    // dropped numbers leave this counter alone.
    EXPECT_EQ(dialog.RefusedCommandCount(), 1);

    // One per tick of the 40 ms timer until the queue is empty, then the timer goes on at 40 ms.
    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 0; }, kReplayWaitMs))
        << "got " << dialog.QueuedCommandCount() << " still queued, expected 0";
    // Gives the timer time for further ticks on the empty queue, which must not change its period.
    wintest::PumpMessages(100);
    EXPECT_EQ(dialog.ReplayPeriod(), 40u);
}

TEST_F(TileTableDlgTest, RoundStartAppliesAtOnceAndTheQueueReplaysInOrder)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    // Moves the log position past the sounds of starting the frame, so that the next call returns
    // those of this scenario alone.
    table.NewSounds();
    // A discard queued before the round start is replayed after it.
    ASSERT_TRUE(Inject(dialog, TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0x47, 3, 1)));
    ASSERT_TRUE(Inject(dialog, TILE_SC_ROUND_START, RoundStartRecord(0, kOwnHand)));
    // The discard injected first has made no sound yet, which shows that the round start overtook
    // it.
    EXPECT_EQ(JoinLines(table.NewSounds()), "[sound GAME_START once]");
    EXPECT_EQ(dialog.QueuedCommandCount(), 1u);
    EXPECT_EQ(dialog.GetBankerChair(), 0);
    EXPECT_EQ(dialog.TableView().OwnHand().size(), 13u);

    ASSERT_TRUE(Inject(dialog, TILE_SC_ACTION, ActionRecord(3, TILE_ACT_DISCARD, 0x19, 2, 2)));
    // A round start of the wrong size is refused and changes nothing.
    Bytes cut = RoundStartRecord(1, kOwnHand);
    // Leaves 28 of the 29 bytes. The record names chair 1 as banker, so even a partial use of it
    // would show in the banker check below.
    cut.pop_back();
    EXPECT_FALSE(Inject(dialog, TILE_SC_ROUND_START, cut));
    EXPECT_EQ(dialog.GetBankerChair(), 0);

    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 0; }, kReplayWaitMs));
    // Chair 0 is male and 0x47 is the white dragon; chair 3 is female and 0x19 is characters 9.
    // The lines stand in the order of injection.
    EXPECT_EQ(JoinLines(table.NewSounds()),
              "[sound MANDARIN_BOY1_DRAGON_WHITE once, sound MANDARIN_GIRL1_CHARACTER_9 once]");
}

TEST_F(TileTableDlgTest, OwnFlowerDrawSlowsTheReplayUntilItsReplacement)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    ASSERT_TRUE(Inject(dialog, TILE_SC_ROUND_START, RoundStartRecord(0, kOwnHand)));
    // A draw of the wrong size is consumed without effect.
    Bytes cutDraw = DrawRecord(2, 0x35, 3);
    // Drops the tile byte, leaving 6 of the 7 bytes. The entry still takes a place in the queue.
    cutDraw.pop_back();
    ASSERT_TRUE(Inject(dialog, TILE_SC_DRAW, cutDraw));
    ASSERT_TRUE(Inject(dialog, TILE_SC_DRAW, DrawRecord(2, 0x51, 4)));  // own flower
    ASSERT_TRUE(Inject(dialog, TILE_SC_FLOWER, FlowerRecord(2, {0x51})));
    ASSERT_TRUE(Inject(dialog, TILE_SC_DRAW, DrawRecord(2, 0x35, 5)));  // its replacement
    ASSERT_TRUE(Inject(dialog, TILE_SC_ACTION, ActionRecord(2, TILE_ACT_DISCARD, 0x41, 1, 6)));

    // Five commands were queued. Replaying the short draw and the flower draw leaves 3, and the
    // slowed timer holds the count there for about a second, long enough for the wait to see it.
    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 3; }, kReplayWaitMs))
        << "got " << dialog.QueuedCommandCount() << " queued, expected 3 after the flower draw";
    EXPECT_EQ(dialog.ReplayPeriod(), 1000u) << "after the own flower draw";
    // Index 34 comes after the 27 suit tiles and the 7 honours, which makes it the first flower.
    EXPECT_EQ(dialog.OwnTileCounts()[34], 1) << "flower 1 in the own counts";
    // Well within the second the next command still waits.
    wintest::PumpMessages(400);
    // At 40 ms a tick, 400 ms would have been enough to empty the queue, so an unchanged 3 shows
    // that the timer really slowed.
    EXPECT_EQ(dialog.QueuedCommandCount(), 3u) << "the flower's set-aside came before its second was up";
    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 2; }, kReplayWaitMs));
    EXPECT_EQ(dialog.ReplayPeriod(), 40u) << "after the own flower set-aside";
    EXPECT_EQ(dialog.OwnTileCounts()[34], 0);
    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 0; }, kReplayWaitMs));
    EXPECT_EQ(dialog.ReplayPeriod(), 40u);
    // The hand: 13 + circle 5 - east wind.
    EXPECT_EQ(dialog.TableView().OwnHand().size(), 13u);
}

// The voices of a few moves, for each language, as the frame's sound log shows them.
TEST_F(TileTableDlgTest, SoundLogShowsTheVoicesOfBothGendersAndLanguages)
{
    struct Case
    {
        const char* stored;
        std::string expected;
    };
    // The lists differ in the MANDARIN_ prefix and in the flower call: BOY1_BUHUA cannot be played
    // and is logged as sound-failed, yet the moves after it are still voiced.
    const Case cases[] = {
        {"1", "[sound GAME_START once, sound MANDARIN_BOY1_BUHUA once, sound MANDARIN_BOY1_WIND_EAST once, "
              "sound MANDARIN_GIRL1_COMMAND_PONG once, sound MANDARIN_GIRL1_DRAGON_RED once, "
              "sound MANDARIN_BOY1_COMMAND_CHOW once, sound MANDARIN_GIRL1_COMMAND_KONG once, "
              "sound MANDARIN_GIRL1_BAMBOO_3 once]"},
        {"0", "[sound GAME_START once, sound-failed BOY1_BUHUA, sound BOY1_WIND_EAST once, "
              "sound GIRL1_COMMAND_PONG once, sound GIRL1_DRAGON_RED once, sound BOY1_COMMAND_CHOW once, "
              "sound GIRL1_COMMAND_KONG once, sound GIRL1_BAMBOO_3 once]"},
    };
    for (const Case& c : cases) {
        // The value has to be in place before this pass constructs its dialog; the table of the
        // previous pass is already closed.
        WriteMandarinValue(c.stored);
        CRunningTable table;
        ASSERT_TRUE(table.IsRunning());
        CTileTableDlg& dialog = table.Dialog();
        table.NewSounds();
        ASSERT_TRUE(Inject(dialog, TILE_SC_ROUND_START, RoundStartRecord(0, kOwnHand)));
        Inject(dialog, TILE_SC_DRAW, DrawRecord(2, 0x51, 1));
        Inject(dialog, TILE_SC_FLOWER, FlowerRecord(2, {0x51}));
        Inject(dialog, TILE_SC_DRAW, DrawRecord(2, 0x35, 2));
        Inject(dialog, TILE_SC_TURN, {});
        // The own discard below is sent straight to the dialog, past the queue, so the draws and
        // the turn must have been replayed first.
        ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 0; }, kReplayWaitMs));
        // The own discard is spoken as the player makes it (male), not again from the server's notice.
        dialog.SendMessage(WM_TILE_DISCARD, CTileCode::ToDisplay(0x41), CTileCode::ToDisplay(0x41));
        Inject(dialog, TILE_SC_ACTION, ActionRecord(2, TILE_ACT_DISCARD, 0x41, 1, 3));
        Inject(dialog, TILE_SC_ACTION, ActionRecord(1, TILE_ACT_PUNG, 0x41, 1, 4));  // female
        Inject(dialog, TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0x45, 0, 5));
        Inject(dialog, TILE_SC_ACTION, ActionRecord(0, TILE_ACT_CHOW, 0x45, 0, 6));  // male
        Inject(dialog, TILE_SC_ACTION, ActionRecord(3, TILE_ACT_KONG, 0x23, 3, 7));  // female
        Inject(dialog, TILE_SC_ACTION, ActionRecord(3, TILE_ACT_DISCARD, 0x23, 2, 8));
        ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 0; }, kReplayWaitMs));
        EXPECT_EQ(JoinLines(table.NewSounds()), c.expected) << "bAllowMandarin " << c.stored;
    }
}

TEST_F(TileTableDlgTest, WatcherLeavingKeepsTheTableAndAPlayerLeavingEmptiesTheOwnHand)
{
    // The watcher shares chair 0 with a player, so the chair alone does not tell who leaves; the
    // last argument of OnEventUserLeft does.
    CRunningTable table("genre 1\nme 2\nplayer 0 male 1001 0 老王\nplayer 1 female 1002 0 小李\n"
                        "player 2 male 1003 0 我自己\nplayer 3 female 1004 0 阿美\nwatcher 0 male 2001 看客\n");
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    ASSERT_TRUE(Inject(dialog, TILE_SC_ROUND_START, RoundStartRecord(0, kOwnHand)));
    tagUserData watcher{1, 2001, "看客", 0, 0};
    dialog.OnEventUserLeft(&watcher, 0, true);
    EXPECT_EQ(dialog.TableView().OwnHand().size(), 13u) << "a watcher leaving changed the own hand";
    // Copied by value, so the record handed over stays valid even if the dialog drops its own
    // during the call.
    tagUserData other = *dialog.GetUserData(1);
    dialog.OnEventUserLeft(&other, 1, false);
    EXPECT_EQ(dialog.TableView().OwnHand().size(), 13u) << "another player leaving emptied the own hand";
    tagUserData own = *dialog.GetUserData(2);
    // Comes last because it empties the hand that the two checks before it rely on.
    dialog.OnEventUserLeft(&own, 2, false);
    EXPECT_EQ(dialog.TableView().OwnHand().size(), 0u) << "the own player left: got a hand, expected none";
}

TEST_F(TileTableDlgTest, TableInfoAnswersFromTheFrame)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    ITableInfo& info = dialog;
    EXPECT_EQ(info.GetBankerChair(), 0xFFFF);
    // In the script the number after the user id is 0 for chair 0 and 3 for chair 3, and the 3
    // reads as ready.
    EXPECT_FALSE(info.IsChairReady(0));
    EXPECT_TRUE(info.IsChairReady(3));
    EXPECT_FALSE(info.IsChairReady(7)) << "no player record";
    ASSERT_TRUE(Inject(dialog, TILE_SC_ROUND_START, RoundStartRecord(1, kOwnHand)));
    EXPECT_EQ(info.GetBankerChair(), 1);
    char names[4][32];
    // The fill leaves no terminator, so the string comparisons hold only if GetPlayerNames writes
    // one itself.
    std::memset(names, 'x', sizeof names);
    EXPECT_TRUE(info.GetPlayerNames(names));
    EXPECT_STREQ(names[0], "老王");
    EXPECT_STREQ(names[2], "我自己");
    EXPECT_STREQ(names[3], "阿美");
    // The qualified calls bypass any override and ask the frame class directly, so this checks
    // that the interface and the frame agree.
    EXPECT_EQ(info.IsEnableSound(), dialog.CGameFrameDlg::IsEnableSound());
    EXPECT_EQ(info.IsUserWatchAllowed(), dialog.CGameFrameDlg::IsUserWatchAllowed());
    EXPECT_FALSE(info.IsAutoPlay());
    ::SendMessageA(dialog.m_hWnd, WM_TILE_AUTOPLAY, 1, 0);
    EXPECT_TRUE(info.IsAutoPlay());
    ::SendMessageA(dialog.m_hWnd, WM_TILE_AUTOPLAY, 2, 0);
    // A wParam of 2 has to leave auto-play off, so the value is not taken as plain true or false.
    EXPECT_FALSE(info.IsAutoPlay());
}

}  // namespace

// Listen declared, then a drawn win passed up on the panel: the server must get the pass before
// the listen discard of the drawn tile, both under the turn's serial.
TEST_F(TileTableDlgTest, PanelPassWithListenSendsThePassBeforeTheDiscard)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    // Messages sent directly and button presses act at once, so the queued commands before them
    // must have been replayed; each batch therefore ends with this wait.
    const auto settle = [&] {
        return wintest::WaitUntil([&] { return dialog.QueuedCommandCount() == 0; }, kReplayWaitMs);
    };
    // Own chair 2 waits on east or red; the banker (chair 3) discards and passes the turn to it.
    ASSERT_TRUE(
        Inject(dialog, TILE_SC_ROUND_START,
               RoundStartRecord(3, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x45, 0x45})));
    Inject(dialog, TILE_SC_TURN, {});
    Inject(dialog, TILE_SC_ACTION, ActionRecord(3, TILE_ACT_DISCARD, 0x19, 3, 2));
    Inject(dialog, TILE_SC_ACTION, ActionRecord(3, TILE_ACT_PASS, 0, 2, 3));
    // The hand is three runs plus the pairs 0x41 and 0x45. The drawn 0x17 fits neither pair, so
    // discarding it keeps the wait.
    Inject(dialog, TILE_SC_DRAW, DrawRecord(2, 0x17, 4));
    Inject(dialog, TILE_SC_TURN, {});
    ASSERT_TRUE(settle());
    // Arming has to come before the discard, because the declaration goes out with it.
    dialog.SetListenArmed(true);
    ASSERT_TRUE(dialog.IsListenArmed());
    dialog.SendMessage(WM_TILE_DISCARD, CTileCode::ToDisplay(0x17), CTileCode::ToDisplay(0x17));
    ASSERT_TRUE(dialog.IsListenDeclared()) << "got no declaration, expected one with the first discard";
    Inject(dialog, TILE_SC_ACTION, ActionRecord(2, TILE_ACT_DISCARD, 0x17, 2, 5));
    Inject(dialog, TILE_SC_ACTION, ActionRecord(2, TILE_ACT_PASS, 0, 1, 6));
    // A third 0x45 completes the hand, with 0x41 as the pair, so the turn brings the win offer.
    // Both replies must carry this draw's serial, 7.
    Inject(dialog, TILE_SC_DRAW, DrawRecord(2, 0x45, 7));
    Inject(dialog, TILE_SC_TURN, {});
    ASSERT_TRUE(settle());
    const HWND panel = dialog.TableView().actionPanel.GetSafeHwnd();
    ASSERT_TRUE(wintest::IsShown(panel)) << "got no win offer, expected the panel";
    // Keeps records sent before the press out of the comparison.
    const size_t before = dialog.SentRecords().size();
    wintest::PressButton(wintest::Child(panel, IDC_PANEL_PASS));
    // With >= a surplus record that is already there goes on to the comparison and fails there
    // with its bytes shown, instead of running out the wait.
    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.SentRecords().size() >= before + 2; }, kReplayWaitMs))
        << "got " << dialog.SentRecords().size() - before << " records, expected 2";
    std::vector<std::string> got;
    for (size_t i = before; i < dialog.SentRecords().size(); ++i) {
        const tagSentRecord& r = dialog.SentRecords()[i];
        std::string line = std::to_string(r.sub) + " ";
        for (BYTE b : r.bytes) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", b);
            line += hex;
        }
        got.push_back(line);
    }
    // Code (2 bytes), param, serial (4 bytes), tile: the pass, then the drawn red dragon.
    const std::vector<std::string> expected = {"105 0100000700000000", "105 0200000700000045"};
    // In the first record 0100 is code 1, 00 the param, 07000000 serial 7 with its low byte first,
    // and 00 no tile. The second has code 2 and tile 45.
    EXPECT_EQ(got, expected) << "got " << JoinLines(got) << ", expected " << JoinLines(expected);
}
