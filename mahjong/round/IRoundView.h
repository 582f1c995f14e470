#pragma once

// What the round shows on the table view, its tile controls, the action panel and the result
// window. Seats are view seats (2 is the bottom seat); tiles are display codes.

#include <cstdint>
#include <vector>

struct tagTileRoundResult;

using DisplayTiles = std::vector<uint8_t>;

class IRoundView
{
public:
    // Empties the seat's shown hand, discard row, flower row and four meld slots.
    virtual void ClearSeat(int seat) = 0;
    virtual void SetShownHand(int seat, const DisplayTiles& tiles) = 0;
    virtual void AddDiscard(int seat, uint8_t tile) = 0;
    virtual void RemoveNewestDiscard(int seat) = 0;
    virtual void ClearDiscards(int seat) = 0;
    virtual void SetFlowers(int seat, const DisplayTiles& tiles) = 0;
    // claimedPosition: which of the tiles lies turned towards the provider (3: none).
    virtual void SetMeld(int seat, int slot, const DisplayTiles& tiles, bool faceUp, int claimedPosition) = 0;
    virtual void SetWall(int seat, int takenAtHead, int takenAtTail, int sideTiles) = 0;
    // The hidden hands of seats 0, 1 and 3.
    virtual void SetHiddenCount(int seat, int count, bool drawn) = 0;
    virtual void SetHiddenDrawn(int seat, bool drawn) = 0;

    // The own hand: sorted tiles and the current tile apart (0: none).
    virtual void SetOwnHand(const DisplayTiles& sorted, uint8_t currentTile) = 0;
    virtual void EnableOwnHover(bool enable) = 0;
    // Tiles outside a non-empty list are darkened.
    virtual void SetListenCandidates(const DisplayTiles& tiles) = 0;

    virtual void SetPrompts(bool discardPrompt, bool hourglass) = 0;
    virtual void SetBankerChair(uint16_t chair) = 0;
    virtual void SetLastDiscard(int seat, uint8_t tile) = 0;
    virtual void ClearLastDiscard() = 0;
    virtual void SetActionMark(int seat, uint16_t code) = 0;
    virtual void ClearActionMarks() = 0;

    // The action panel: mask 1, 2, 4 chow; 8 pung; 16 kong; 32 hu.
    virtual void ShowActions(uint8_t claimedTile, uint8_t mask, const DisplayTiles& kongTiles) = 0;
    virtual void HideActions() = 0;
    virtual bool IsActionPanelVisible() = 0;
    // Disables every panel button but listen; the panel is shown.
    virtual void ShowListenOnly() = 0;
    virtual void EnablePanelListen(bool enable) = 0;

    virtual void ShowStartButton(bool show) = 0;
    virtual void FocusStartButton() = 0;
    virtual void ShowListenButton(bool show) = 0;
    virtual void ShowAutoPlayButtons() = 0;
    // Button 103 enabled when off, 104 when on.
    virtual void SetAutoPlayButtons(bool on) = 0;

    virtual void ShowResult(const tagTileRoundResult& result, bool notWon) = 0;
    virtual void HideResult() = 0;
    virtual void AddRoundScores(const int32_t scores[4]) = 0;
    virtual void ShowScoreHistory() = 0;

    // Paints now; Update paints on the next WM_PAINT.
    virtual void Redraw() = 0;
    virtual void Update() = 0;

protected:
    ~IRoundView() = default;
};
