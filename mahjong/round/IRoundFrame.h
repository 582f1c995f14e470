#pragma once

// What the round needs of the game frame and the game dialog's own window: sends, the frame's
// game clocks, voices, chat lines, posted dialog messages and the replay pace. The game dialog
// implements it; the round's tests record it.

#include <cstdint>
#include <string>

class IRoundFrame
{
public:
    // The frame's view of the table.
    virtual uint16_t GetMeChairID() = 0;
    virtual bool IsWatchMode() = 0;
    virtual bool IsRandomSitDown() = 0;
    virtual uint16_t GetGameGenre() = 0;
    // False when the chair is empty.
    virtual bool GetNickname(uint16_t chair, std::string& name) = 0;
    // The status byte of the chair's player record; 0 when the chair is empty.
    virtual uint8_t GetUserStatus(uint16_t chair) = 0;

    // False when the frame could not send.
    virtual bool SendData(uint16_t subCommand, const void* data, uint16_t size) = 0;
    virtual bool SendUserReady() = 0;

    virtual void SetGameTimer(uint16_t chair, uint32_t id, uint32_t seconds) = 0;
    virtual void KillGameTimer(uint32_t id) = 0;

    // Voices by display tile and by move name; plain sounds have no speaker.
    virtual void PlayTileVoice(uint16_t chair, uint8_t displayTile) = 0;
    virtual void PlayVoice(uint16_t chair, const char* name) = 0;
    // "BUHUA" for the chair, at most once per two seconds.
    virtual void PlayFlowerVoice(uint16_t chair) = 0;
    virtual void PlayPlainSound(const char* name) = 0;

    // GBK text for the chat box.
    virtual void InsertSystemString(const char* text) = 0;
    virtual void InsertGeneralString(const char* text, uint32_t colour) = 0;

    // Posted to the game dialog (WM_TILE_ACTION, WM_TILE_DISCARD); they come back through the
    // message loop after the current handler.
    virtual void PostAction(uint32_t code, uint8_t displayTile) = 0;
    virtual void PostDiscard(uint8_t displayTile) = 0;

    // The dialog's window: flash when in the background, replay pace, idle-watch window timer.
    virtual void FlashWindow() = 0;
    virtual void SetReplayPeriod(uint32_t milliseconds) = 0;
    virtual void StartIdleWatch(uint32_t milliseconds) = 0;
    virtual void KillIdleWatch() = 0;
    // The frame view's per-round values that a round end clears.
    virtual void ClearRoundEndValues() = 0;
    // The own hand's chow choice (the hand picking the tiles of a chow) ends.
    virtual void ClearChowChoice() = 0;

protected:
    ~IRoundFrame() = default;
};
