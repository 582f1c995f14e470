// The round result: open hands, voices, chat lines, score history and the idle watch.

#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr uint32_t kRed = 0x000000FF;
// Once a round is over, a player on automatic play gets the 20 second watch, everybody else the 5
// minute one.
constexpr uint32_t kIdleWatchAutoMs = 20000;
constexpr uint32_t kIdleWatchMs = 300000;
// Counted in bytes: "east" gets eight spaces, a name of twelve bytes or more gets none.
constexpr int kNamePad = 12;
}  // namespace

// A record that cannot be read returns false before anything has changed. Otherwise the engine
// takes the result first, then the table, the chat and the score history follow, and the round's
// own state is cleared last.
bool CTileRound::OnRoundEnd(const void* data, size_t size)
{
    tagTileRoundResult result;
    if (!ReadRoundResult(data, size, result))
        return false;
    // What the winning tile was, before the engine lays the final hands down.
    const CTileCode wonTile = m_rules.lastTile;
    // Read together with the winning tile and the current seat, ahead of m_feed.Apply, because the
    // discard row is judged on the state before the result.
    const bool robbedKong = m_rules.pendingState == CTileRules::kPendingAddedKong;
    const uint8_t discarder = m_rules.currentSeat;
    m_feed.Apply(result);
    m_frame.KillGameTimer(kDiscardClock);
    m_frame.KillGameTimer(kClaimClock);
    m_frame.KillGameTimer(kRejoinClock);
    m_frame.KillIdleWatch();
    m_frame.ClearRoundEndValues();

    m_view.SetPrompts(false, false);
    m_view.ClearActionMarks();
    m_view.ClearLastDiscard();
    m_view.HideActions();
    m_view.EnableOwnHover(false);
    m_view.ShowResult(result, result.endKind != TILE_END_WON);

    const bool won = result.endKind == TILE_END_WON;
    const bool validWon = CTileRules::IsValidTile(wonTile);
    for (uint8_t chair = 0; chair < 4; ++chair) {
        const CTileList hand = result.hands[chair].ToList();
        DisplayTiles tiles;
        for (uint32_t i = 0; i < hand.Held(); ++i)
            tiles.push_back(CTileCode::ToDisplay(hand.tiles[i].Get()));
        // The tile won on joins the winner's hand only when the hand has room for it.
        if (won && result.winner[chair] && validWon && tiles.size() < CTileList::kCapacity)
            tiles.push_back(CTileCode::ToDisplay(wonTile.Get()));
        m_view.SetShownHand(Seat(chair), Sorted(tiles));
    }
    // The winning discard leaves its row; a robbed kong's tile never lay in one.
    if (won && validWon && !robbedKong && discarder < 4 && !m_discardRows[discarder].empty() &&
        m_discardRows[discarder].back() == CTileCode::ToDisplay(wonTile.Get())) {
        // The model row and the drawn row lose the tile together. The comparison with the row's
        // last tile keeps an unrelated discard on the table.
        m_discardRows[discarder].pop_back();
        m_view.RemoveNewestDiscard(Seat(discarder));
    }
    // Seat 2 is missing because it is the open hand at the bottom, which has no hidden tiles.
    for (int seat : {0, 1, 3})
        m_view.SetHiddenCount(seat, 0, false);
    // Only a won round empties the own hand here; without a winner it stays as it lies.
    if (won) {
        m_currentTile = 0;
        m_view.SetOwnHand({}, 0);
    }
    // When a player has left, discards and flowers go at once; after any other ending they stay
    // for the players to look at.
    if (result.endKind == TILE_END_LEFT) {
        for (int seat = 0; seat < 4; ++seat) {
            m_view.ClearDiscards(seat);
            m_view.SetFlowers(seat, {});
        }
        for (auto& row : m_discardRows)
            row.clear();
    }

    if (won) {
        for (uint8_t chair = 0; chair < 4; ++chair) {
            if (!result.winner[chair])
                continue;
            const tagTileScoreRecord& score = result.scores[chair];
            // Flag 14 is tested first, so it decides the voice when flag 6 is set too. Each
            // winning chair gets its own voice.
            const char* voice = score.FanFlag(14) ? "GAME_HU_ZIMO" : score.FanFlag(6) ? "GAME_HU_KONGF" : "GAME_HU_CHI";
            m_frame.PlayVoice(chair, voice);
        }
    } else {
        m_frame.PlayVoice(m_ownChair, "GAME_END");
    }

    const bool player = IsPlayer();
    if (player) {
        m_view.ShowStartButton(true);
        m_view.ShowListenButton(false);
        m_view.EnablePanelListen(false);
    }

    // The names copied at the round start: a player who has left is still named.
    const std::string* names = m_playerNames;
    m_frame.InsertGeneralString("本局战果统计如下：", kRed);
    for (int chair = 0; chair < 4; ++chair) {
        std::string pad;
        // Both sizes are compared as int: a name of 15 bytes gives -3 and no padding, where
        // unsigned arithmetic would wrap and keep the loop running.
        while (static_cast<int>(pad.size()) < kNamePad - static_cast<int>(names[chair].size()))
            pad += ' ';
        char line[128];
        const int32_t score = result.finalScore[chair];
        // Only zero and above need a sign added, as %d writes the minus itself: +24, -24, +0. An
        // overlong name is cut at the buffer's end.
        std::snprintf(line, sizeof(line), "%s%s\t%s%d", names[chair].c_str(), pad.c_str(), score >= 0 ? "+" : "",
                      static_cast<int>(score));
        m_frame.InsertGeneralString(line, kRed);
    }

    int32_t added[4];
    // Genre 2 adds up the base scores and never reports a double-experience gain.
    if (m_frame.GetGameGenre() == 2) {
        for (int chair = 0; chair < 4; ++chair)
            added[chair] = static_cast<int32_t>(result.baseScore[chair]);
        m_view.AddRoundScores(added);
    } else {
        for (int chair = 0; chair < 4; ++chair)
            added[chair] = result.finalScore[chair];
        m_view.AddRoundScores(added);
        for (int chair = 0; chair < 4; ++chair) {
            // Both as signed 32-bit values: a negative base score arrives as a large DWORD.
            const int32_t base = static_cast<int32_t>(result.baseScore[chair]);
            const int32_t final = result.finalScore[chair];
            if (final > base) {
                char line[128];
                // A final score of 48 over a base of 24 reports 24. The subtraction is done in 64
                // bits because two 32-bit scores of opposite sign can overflow.
                std::snprintf(line, sizeof(line), "%s 使用了双倍经验卡，额外得到%d分", names[chair].c_str(),
                              static_cast<int>(static_cast<int64_t>(final) - base));
                m_frame.InsertGeneralString(line, kRed);
            }
        }
    }
    m_view.ShowScoreHistory();

    m_listenDeclared = false;
    m_view.SetBankerChair(kNoChair);
    m_bankerChair = kNoChair;
    m_wall.Clear();
    for (int seat = 0; seat < 4; ++seat)
        m_view.SetWall(seat, 0, 0, 0);
    // Watchers get no idle watch, just as they got no start button above.
    if (player)
        m_frame.StartIdleWatch(m_autoPlay ? kIdleWatchAutoMs : kIdleWatchMs);
    m_listenArmed = false;
    m_listenCandidates.clear();
    m_frame.ClearChowChoice();
    m_mayDiscard = false;
    m_view.Redraw();
    return true;
}

void CTileRound::OnIdleWatch()
{
    if (m_frame.GetUserStatus(m_ownChair) != 2)
        m_frame.KillGameTimer(201);
}
