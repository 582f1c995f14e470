#pragma once
// What the card table's round logic needs of the game frame, the table view and the meld-choice
// popup. The windows implement it over GameFrame; the tests implement it with a recorder.
#include <cstdint>

// A player at the table as the round logic sees it: a bounded copy of the frame's record.
struct tagCardPlayer
{
    bool male = false;
    uint32_t userId = 0;
    char name[33] = {};  // at most 32 bytes of the frame's nickname, always terminated
    uint16_t chair = 0;
    uint8_t status = 0;  // 3 ready
};

// Copies a nickname of a fixed-size field that need not be terminated.
void CopyNickname(char (&out)[33], const char* in, unsigned fieldSize);

enum : uint8_t
{
    CARD_USER_READY = 3
};

class ICardTableHost
{
public:
    virtual ~ICardTableHost() = default;

    // ---- the frame ----
    virtual void SendTableData(uint16_t sub, const void* data, uint16_t size) = 0;
    virtual void SendUserReady() = 0;
    virtual void PlayTableSound(const char* name) = 0;
    // False when the chair has no user.
    virtual bool GetPlayer(uint16_t chair, tagCardPlayer& out) = 0;
    virtual uint16_t GetMeChairID() = 0;
    virtual bool IsWatchMode() = 0;
    virtual bool IsWatchAllowed() = 0;
    virtual uint16_t GetGameGenre() = 0;
    virtual void SetGameStatus(uint8_t status) = 0;
    virtual void InsertStyledString(const char* text, uint32_t colour) = 0;
    virtual void InsertGeneralString(const char* text, uint32_t colour) = 0;
    virtual void KillGameTimer(unsigned id) = 0;
    virtual void CloseMainWindow() = 0;
    virtual void ShowMessage(const char* text) = 0;
    // FlashWindow when the main window is not in the foreground.
    virtual void FlashIfInBackground() = 0;
    // Milliseconds of the multimedia timer.
    virtual uint32_t Now() = 0;

    // ---- the view ----
    virtual void ShowStartButton(bool show) = 0;
    // 托管 shown while auto-play is off, 取消托管 while it is on.
    virtual void ShowAutoPlayButtons(bool autoPlayOn) = 0;
    // The button of one player action (CARD_ACT_CANCEL to CARD_ACT_DRAW).
    virtual void ShowActionButton(uint16_t action, bool show) = 0;
    virtual void EnableActionButton(uint16_t action, bool enable) = 0;
    // Every button of the view: the start, the auto-play and the action buttons.
    virtual void HideAllButtons() = 0;
    virtual void SetViewAutoPlay(bool on) = 0;
    virtual void RedrawView() = 0;  // ReDrawGameView(2)
    virtual void UpdateView() = 0;  // UpdateGameView(NULL)

    // ---- the meld-choice popup (its options are filled already) ----
    virtual void ShowMeldChoice() = 0;
    virtual void HideMeldChoice() = 0;
};
