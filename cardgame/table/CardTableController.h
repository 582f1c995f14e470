#pragma once
// The card table's round logic inside the game dialog: what each server command and snapshot
// does to the table, the answers the client sends by itself, the player's buttons and clicks,
// auto-play (托管), the turn clock and the voices. It talks to the frame, the view and the popup
// only through ICardTableHost. User-interface thread only.
#include "CardMeldChoice.h"
#include "CardRules.h"
#include "CardTableHost.h"
#include "CardTableReader.h"
#include "CardTableRecords.h"

#include <cstdint>

class CCardTableController
{
public:
    enum : int
    {
        HAND_SLOTS = 20,
        NO_CLOCK = -1,
        NO_INDEX = -1
    };
    // wParam, lParam of WM_CARD_AUTOPLAY.
    enum : int
    {
        AUTOPLAY_EXPIRY_WPARAM = 0,
        AUTOPLAY_EXPIRY_LPARAM = 1
    };

    explicit CCardTableController(ICardTableHost& host);

    // Frame hooks.
    bool OnTableCommand(uint16_t sub, const void* data, uint16_t size);
    bool OnTableSnapshot(uint8_t status, bool watcher, const void* data, uint16_t size);
    void OnWatchModeChange();
    // The dialog's window is made: the wall starts empty.
    void OnInitDialog();
    // The own player entered the table.
    void OnOwnUserEnter();

    // Window messages of the dialog.
    int OnAutoPlay(int wParam, int lParam);
    void OnStart();
    // WM_USER+116..+123: one per code 1, 2, 4, 8, 16, 32, 64, 256.
    void OnPlayerAction(uint16_t code);
    // The popup's choice (its hover index names the option).
    void OnMeldChoice();
    // Window timer 999: the turn clock's second. True when the clock is shown (the view draws it).
    bool OnClockTick();
    // Timer 201 at the dialog.
    void OnIdleTimer();

    void RefreshButtons();
    uint16_t OwnFlags() { return rules.GetActionFlags(ownChair); }
    int SeatOfChair(int chair) const;

    // The own hand as the view shows it: the pending played card left out.
    int ShownHandCount() const;
    CCardCode ShownHandCard(int shownIndex) const;
    int HandIndexOfShown(int shownIndex) const;
    // The hover index of the view moves (the view computes it from the layout).
    void SetHoverIndex(int index) { hoverIndex = index; }

    // The clock's time so far, and whether it is drawn now.
    uint32_t ClockElapsed() { return m_host.Now() - clockStart; }
    bool IsClockShown() { return clockSeat >= 0 && !CardClockExpiredNow() && rules.phase != 0; }

    // ---- the table values the view reads ----
    CCardRules rules;
    CCardMeldChoice choice;
    int autoPlay = 0;
    uint8_t ownChair = 0;
    uint8_t gameStatus = 0;
    int resultShown = 0;
    int clockSeat = NO_CLOCK;
    uint32_t clockStart = 0;
    int playable[HAND_SLOTS];
    uint32_t actionMarks[3] = {};
    tagCardTableSettings settings{};
    int hoverIndex = NO_INDEX;
    int pendingIndex = NO_INDEX;  // the own hand position of a played card the server has not answered
    int playSnapshotSeen = 0;
    int showCards = 1;
    int deasilOrder = 0;
    int cardSpace = 30;
    tagCardRoundResult result{};

private:
    bool OnRoundStart(const void* data, uint16_t size);
    bool OnAction(const void* data, uint16_t size);
    bool OnMelds(const void* data, uint16_t size);
    bool OnRoundEnd(const void* data, uint16_t size);
    bool OnScenePlay(const void* data, uint16_t size);

    void Send(uint16_t code, uint8_t param, uint8_t card, uint8_t card2 = 0, uint8_t card3 = 0);
    void SendNoHuWhenLacking(uint16_t flags, bool allowed);
    void SetAutoPlay(bool on);
    void AutomaticAction(uint16_t flags);
    void StartClock(int chair);
    bool CardClockExpiredNow();
    void MarkPlayable(bool byRule);
    void HideSevenButtons();
    CCardCode HoverCard() const;
    void PlayCardVoice(uint8_t chair, uint8_t rank, bool big);
    void PlayActionVoice(uint8_t chair, const char* name);
    void PlayMeldVoice(uint8_t chair, uint16_t kind);
    bool Watching() { return m_host.IsWatchMode(); }

    ICardTableHost& m_host;
    CCardTableReader m_reader;
    bool m_expirySent = false;
};

// The WAVE resource of a card's or an action's voice.
const char* CardRankWord(uint8_t rank);  // nullptr outside 1..10
void CardVoiceName(char (&out)[32], bool male, const char* word, bool big);
