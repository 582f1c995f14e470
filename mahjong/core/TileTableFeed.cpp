/*
 * Turns raw server payloads into changes on the rules engine that m_rules refers to. A byte entry
 * lets a reader function fill a local record, returns false before touching the engine when the
 * reader refuses, and otherwise passes the record to the matching Apply overload. The Apply
 * overloads test nothing themselves and several index engine arrays with a chair from the record,
 * so they rely on a record that has already been checked. Command picks the entry by sub-command,
 * while Snapshot restores a running table from one scene record instead of from single events.
 */
#include "TileTableFeed.h"

#include "TileRecordReader.h"
#include "TileRules.h"

#include <array>
#include <vector>

bool CTileTableFeed::RoundStart(uint8_t ownChair, const void* data, size_t size)
{
    tagTileRoundStart record;
    // The chair does not come with the record, so it is bounded here. With chair 4 the payload is
    // not even read.
    if (ownChair >= CTileRules::kChairs || !ReadRoundStart(data, size, record))
        return false;
    Apply(ownChair, record);
    return true;
}

void CTileTableFeed::Apply(uint8_t ownChair, const tagTileRoundStart& record)
{
    m_rules.ownChair = ownChair;
    // StartRound resets the kept serial to 0 with the rest of the round.
    m_rules.StartRound(ownChair, record.wallLeft, record.hand.ToList(), record.banker, CTileCode(record.roundWind));
}

bool CTileTableFeed::Draw(const void* data, size_t size)
{
    tagTileDraw record;
    if (!ReadDraw(data, size, record))
        return false;
    Apply(record);
    return true;
}

void CTileTableFeed::Apply(const tagTileDraw& record)
{
    m_rules.TakeDrawnTile(record.chair, CTileCode(record.tile), record.wallLeft);
    // Stored directly here and for a dealt hand; an action hands its serial to ResolveAction
    // instead.
    m_rules.serial = record.serial;
    m_rules.currentSeat = record.chair;
}

bool CTileTableFeed::Hand(const void* data, size_t size)
{
    tagTileHand record;
    if (!ReadHand(data, size, record))
        return false;
    Apply(record);
    return true;
}

void CTileTableFeed::Apply(const tagTileHand& record)
{
    m_rules.TakeTiles(record.chair, record.tiles.ToList(), record.wallLeft);
    m_rules.serial = record.serial;
    m_rules.currentSeat = record.chair;
    // Assigned after TakeTiles, so the count ends at the record's value whatever that call did
    // with its own wallLeft argument.
    m_rules.wallLeft = record.wallLeft;
}

bool CTileTableFeed::Flower(const void* data, size_t size)
{
    tagTileFlower record;
    if (!ReadFlower(data, size, record))
        return false;
    Apply(record);
    return true;
}

void CTileTableFeed::Apply(const tagTileFlower& record)
{
    m_rules.SetAsideFlowers(record.chair, record.flowers.ToList());
}

// This command has no payload to refuse, so the result is the engine's own answer.
bool CTileTableFeed::Turn() { return m_rules.StartTurn(); }

bool CTileTableFeed::Action(const void* data, size_t size)
{
    tagTileActionNotice record;
    if (!ReadActionNotice(data, size, record))
        return false;
    Apply(record);
    return true;
}

void CTileTableFeed::Apply(const tagTileActionNotice& record)
{
    m_rules.ResolveAction(record.chair, record.code, record.param, CTileCode(record.tile), record.serial);
    // A win ends the round: the round end follows and nobody moves on.
    if (record.code == TILE_ACT_HU)
        return;
    // Not reached after TILE_ACT_HU, so a win leaves the seat and the wall count as ResolveAction
    // left them.
    m_rules.currentSeat = record.nextChair;
    m_rules.wallLeft = record.wallLeft;
}

bool CTileTableFeed::Listen(const void* data, size_t size)
{
    tagTileListen record;
    if (!ReadListen(data, size, record))
        return false;
    // The chair indexes the engine's array directly, so this depends on ReadListen having refused
    // a chair outside the table.
    m_rules.listening[record.chair] = 1;
    return true;
}

bool CTileTableFeed::Melds(const void* data, size_t size)
{
    std::vector<tagTileMeldRecord> records;
    if (!ReadMelds(data, size, records))
        return false;
    Apply(records.data(), records.size());
    return true;
}

void CTileTableFeed::Apply(const tagTileMeldRecord* records, size_t count)
{
    // Grouped by chair first, in record order, because ReplaceMelds takes all melds of one chair
    // in a single call.
    std::array<std::vector<tagTileMeld>, CTileRules::kChairs> byChair;
    for (size_t i = 0; i < count; ++i)
        byChair[records[i].chair].push_back(records[i].meld);
    // Runs for chairs without a record too. With records for chairs 0, 0 and 2, chairs 1 and 3 are
    // replaced with zero melds, so the payload describes the whole table and not an addition to
    // it.
    for (uint8_t c = 0; c < CTileRules::kChairs; ++c)
        m_rules.ReplaceMelds(c, byChair[c].data(), byChair[c].size());
}

bool CTileTableFeed::RoundEnd(const void* data, size_t size)
{
    tagTileRoundResult record;
    if (!ReadRoundResult(data, size, record))
        return false;
    Apply(record);
    return true;
}

void CTileTableFeed::Apply(const tagTileRoundResult& record)
{
    m_rules.SetPhase(0);
    for (uint8_t c = 0; c < CTileRules::kChairs; ++c) {
        m_rules.hands[c] = record.hands[c].ToList();
        // The counts are derived from the hand, so they are rebuilt after the hand has been
        // replaced.
        CTileRules::BuildCounts(m_rules.counts[c], m_rules.hands[c]);
        m_rules.listening[c] = 0;
    }
}

bool CTileTableFeed::Snapshot(uint8_t gameStatus, uint8_t ownChair, const void* data, size_t size)
{
    // A free table has no round to restore: only the phase is reset, and ownChair is neither
    // checked nor stored.
    if (gameStatus == TILE_SCENE_FREE) {
        if (!ReadSceneFree(data, size))
            return false;
        m_rules.SetPhase(0);
        return true;
    }
    if (gameStatus != TILE_SCENE_PLAY)
        return false;
    tagTileScenePlay record;
    if (ownChair >= CTileRules::kChairs || !ReadScenePlay(data, size, record))
        return false;
    Apply(ownChair, record);
    return true;
}

void CTileTableFeed::Apply(uint8_t ownChair, const tagTileScenePlay& record)
{
    m_rules.ownChair = ownChair;
    // The scene carries one hand, the own one. The hands and counts of the other chairs are not
    // touched here, and neither are the melds.
    m_rules.hands[ownChair] = record.hand.ToList();
    CTileRules::BuildCounts(m_rules.counts[ownChair], m_rules.hands[ownChair]);
    m_rules.wallLeft = record.wallLeft;
    for (uint8_t c = 0; c < CTileRules::kChairs; ++c) {
        m_rules.flowers[c] = record.flowers[c].ToList();
        m_rules.discards[c] = record.discards[c].ToList();
        m_rules.turnCount[c] = record.turnCount[c];
        // Any nonzero byte is stored as 1, the same value Listen writes.
        m_rules.listening[c] = record.listening[c] != 0 ? 1 : 0;
    }
    // Written for the current seat alone; the other seats keep their drawnTile entries.
    m_rules.drawnTile[record.currentSeat] = CTileCode(record.drawnTile);
    m_rules.lastTile = CTileCode(record.lastTile);
    m_rules.currentSeat = record.currentSeat;
    m_rules.banker = record.banker;
    m_rules.phase = record.phase;
    m_rules.pendingState = record.pendingState;
    m_rules.roundWind = CTileCode(record.roundWind);
    m_rules.serial = record.serial;
    // Takes no arguments and so can work only from the engine's fields, which is why it follows
    // the banker and the winds' other inputs.
    m_rules.SetSeatWinds();
}

bool CTileTableFeed::Command(uint16_t subCommand, uint8_t ownChair, const void* data, size_t size)
{
    switch (subCommand) {
    case TILE_SC_ROUND_START:
        return RoundStart(ownChair, data, size);
    case TILE_SC_DRAW:
        return Draw(data, size);
    case TILE_SC_HAND:
        return Hand(data, size);
    case TILE_SC_FLOWER:
        return Flower(data, size);
    case TILE_SC_TURN:
        return Turn();
    case TILE_SC_ACTION:
        return Action(data, size);
    case TILE_SC_LISTEN:
        return Listen(data, size);
    case TILE_SC_MELDS:
        return Melds(data, size);
    case TILE_SC_ROUND_END:
        return RoundEnd(data, size);
    default:
        // True means only that nothing was refused; a caller cannot tell an ignored number from an
        // applied record.
        return true;
    }
}
