// The round result: open hands, voices, chat lines, score history and the idle watch.

#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kIdleWatchAutoMs = 20000;
constexpr uint32_t kIdleWatchMs = 300000;
constexpr int kNamePad = 12;
}  // namespace

bool CTileRound::OnRoundEnd(const void* data, size_t size)
{
    tagTileRoundResult result;
    if (!ReadRoundResult(data, size, result))
        return false;
    // What the winning tile was, before the engine lays the final hands down.
    const CTileCode wonTile = rules_.lastTile;
    const bool robbedKong = rules_.pendingState == CTileRules::kPendingAddedKong;
    const uint8_t discarder = rules_.currentSeat;
    feed_.Apply(result);
    frame_.KillGameTimer(kDiscardClock);
    frame_.KillGameTimer(kClaimClock);
    frame_.KillGameTimer(kRejoinClock);
    frame_.KillIdleWatch();
    frame_.ClearRoundEndValues();

    view_.SetPrompts(false, false);
    view_.ClearActionMarks();
    view_.ClearLastDiscard();
    view_.HideActions();
    view_.EnableOwnHover(false);
    view_.ShowResult(result, result.endKind != TILE_END_WON);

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
        view_.SetShownHand(Seat(chair), Sorted(tiles));
    }
    // The winning discard leaves its row; a robbed kong's tile never lay in one.
    if (won && validWon && !robbedKong && discarder < 4 && !discardRows_[discarder].empty() &&
        discardRows_[discarder].back() == CTileCode::ToDisplay(wonTile.Get())) {
        discardRows_[discarder].pop_back();
        view_.RemoveNewestDiscard(Seat(discarder));
    }
    for (int seat : {0, 1, 3})
        view_.SetHiddenCount(seat, 0, false);
    if (won) {
        currentTile_ = 0;
        view_.SetOwnHand({}, 0);
    }
    if (result.endKind == TILE_END_LEFT) {
        for (int seat = 0; seat < 4; ++seat) {
            view_.ClearDiscards(seat);
            view_.SetFlowers(seat, {});
        }
        for (auto& row : discardRows_)
            row.clear();
    }

    if (won) {
        for (uint8_t chair = 0; chair < 4; ++chair) {
            if (!result.winner[chair])
                continue;
            const tagTileScoreRecord& score = result.scores[chair];
            const char* voice = score.FanFlag(14) ? "GAME_HU_ZIMO" : score.FanFlag(6) ? "GAME_HU_KONGF" : "GAME_HU_CHI";
            frame_.PlayVoice(chair, voice);
        }
    } else {
        frame_.PlayVoice(ownChair_, "GAME_END");
    }

    const bool player = IsPlayer();
    if (player) {
        view_.ShowStartButton(true);
        view_.ShowListenButton(false);
        view_.EnablePanelListen(false);
    }

    // The names copied at the round start: a player who has left is still named.
    const std::string* names = m_playerNames;
    frame_.InsertGeneralString("本局战果统计如下：", kRed);
    for (int chair = 0; chair < 4; ++chair) {
        std::string pad;
        while (static_cast<int>(pad.size()) < kNamePad - static_cast<int>(names[chair].size()))
            pad += ' ';
        char line[128];
        const int32_t score = result.finalScore[chair];
        std::snprintf(line, sizeof(line), "%s%s\t%s%d", names[chair].c_str(), pad.c_str(), score >= 0 ? "+" : "",
                      static_cast<int>(score));
        frame_.InsertGeneralString(line, kRed);
    }

    int32_t added[4];
    if (frame_.GetGameGenre() == 2) {
        for (int chair = 0; chair < 4; ++chair)
            added[chair] = static_cast<int32_t>(result.baseScore[chair]);
        view_.AddRoundScores(added);
    } else {
        for (int chair = 0; chair < 4; ++chair)
            added[chair] = result.finalScore[chair];
        view_.AddRoundScores(added);
        for (int chair = 0; chair < 4; ++chair) {
            // Both as signed 32-bit values: a negative base score arrives as a large DWORD.
            const int32_t base = static_cast<int32_t>(result.baseScore[chair]);
            const int32_t final = result.finalScore[chair];
            if (final > base) {
                char line[128];
                std::snprintf(line, sizeof(line), "%s 使用了双倍经验卡，额外得到%d分", names[chair].c_str(),
                              static_cast<int>(static_cast<int64_t>(final) - base));
                frame_.InsertGeneralString(line, kRed);
            }
        }
    }
    view_.ShowScoreHistory();

    listenDeclared_ = false;
    view_.SetBankerChair(kNoChair);
    bankerChair_ = kNoChair;
    wall_.Clear();
    for (int seat = 0; seat < 4; ++seat)
        view_.SetWall(seat, 0, 0, 0);
    if (player)
        frame_.StartIdleWatch(autoPlay_ ? kIdleWatchAutoMs : kIdleWatchMs);
    listenArmed_ = false;
    listenCandidates_.clear();
    frame_.ClearChowChoice();
    mayDiscard_ = false;
    view_.Redraw();
    return true;
}

void CTileRound::OnIdleWatch()
{
    if (frame_.GetUserStatus(ownChair_) != 2)
        frame_.KillGameTimer(201);
}
