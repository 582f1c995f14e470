/*
 * Turns raw bytes from the server into typed table records. Each reader copies the bytes into a
 * local record through a size check, tests the fields that must lie in a range, and assigns to the
 * caller's output only at the end, so a refused record leaves the output as it was. The small
 * predicates at the top hold the ranges the readers share.
 */
#include "TileRecordReader.h"

#include <cstring>

namespace {
bool IsChair(uint8_t chair) { return chair < kTileNoChair; }

// Chair fields where 4 stands for nobody.
bool IsChairOrNone(uint8_t chair) { return chair <= kTileNoChair; }

bool IsDie(uint8_t die) { return die >= 1 && die <= 6; }

bool IsWallCount(uint8_t left) { return left <= kTileWallSize; }

// The four winds, 0x41 to 0x44; a zero or any other tile is refused.
bool IsWind(uint8_t tile) { return tile >= 0x41 && tile <= 0x44; }

// The count comes from the sender and later bounds walks over the tile array, so more than 14 is
// refused instead of being cut down.
bool FitsList(const tagTileListImage& list) { return list.count <= CTileList::kCapacity; }

// The size must match exactly: shorter and longer data are both refused. Copying bytes instead of
// casting the pointer means data needs no particular alignment.
template <typename Record>
bool Load(const void* data, size_t size, Record& record)
{
    if (size != sizeof(Record) || (data == nullptr && size != 0))
        return false;
    std::memcpy(&record, data, sizeof(Record));
    return true;
}
}  // namespace

bool ReadRoundStart(const void* data, size_t size, tagTileRoundStart& out)
{
    tagTileRoundStart record;
    if (!Load(data, size, record))
        return false;
    if (!IsDie(record.die1) || !IsDie(record.die2) || !IsWallCount(record.wallLeft) || !FitsList(record.hand) ||
        !IsChair(record.banker) || !IsWind(record.roundWind))
        return false;
    out = record;
    return true;
}

bool ReadDraw(const void* data, size_t size, tagTileDraw& out)
{
    tagTileDraw record;
    if (!Load(data, size, record))
        return false;
    if (!IsWallCount(record.wallLeft) || !IsChair(record.chair))
        return false;
    out = record;
    return true;
}

bool ReadHand(const void* data, size_t size, tagTileHand& out)
{
    tagTileHand record;
    if (!Load(data, size, record))
        return false;
    if (!IsWallCount(record.wallLeft) || !IsChair(record.chair) || !FitsList(record.tiles))
        return false;
    out = record;
    return true;
}

bool ReadFlower(const void* data, size_t size, tagTileFlower& out)
{
    tagTileFlower record;
    if (!Load(data, size, record))
        return false;
    if (!IsChair(record.chair) || !FitsList(record.flowers))
        return false;
    out = record;
    return true;
}

bool ReadActionNotice(const void* data, size_t size, tagTileActionNotice& out)
{
    tagTileActionNotice record;
    if (!Load(data, size, record))
        return false;
    // nextChair may be 4 for nobody, while chair must name a real seat.
    if (!IsWallCount(record.wallLeft) || !IsChair(record.chair) || !IsChairOrNone(record.nextChair))
        return false;
    out = record;
    return true;
}

bool ReadListen(const void* data, size_t size, tagTileListen& out)
{
    tagTileListen record;
    if (!Load(data, size, record))
        return false;
    if (!IsChair(record.chair))
        return false;
    out = record;
    return true;
}

bool ReadMelds(const void* data, size_t size, std::vector<tagTileMeldRecord>& out)
{
    // The number of melds follows from the size, so only whole records are accepted. Zero bytes
    // are valid, even with a null pointer, and give an empty list.
    if (size % sizeof(tagTileMeldRecord) != 0 || (data == nullptr && size != 0))
        return false;
    std::vector<tagTileMeldRecord> records(size / sizeof(tagTileMeldRecord));
    // Skipped for no bytes, as memcpy must not be handed a null pointer even for a length of zero.
    if (size != 0)
        std::memcpy(records.data(), data, size);
    for (const tagTileMeldRecord& record : records) {
        // The provider of a concealed kong may be given as nobody.
        if (!IsChair(record.chair) || !IsChairOrNone(record.meld.chair))
            return false;
    }
    // Reached only when every record has passed; one bad meld refuses the whole batch.
    out.swap(records);
    return true;
}

bool ReadRoundResult(const void* data, size_t size, tagTileRoundResult& out)
{
    tagTileRoundResult record;
    if (!Load(data, size, record))
        return false;
    // TILE_END_LEFT is the highest end kind accepted.
    if (record.endKind > TILE_END_LEFT)
        return false;
    for (const tagTileListImage& hand : record.hands) {
        if (!FitsList(hand))
            return false;
    }
    out = record;
    return true;
}

bool ReadSceneFree(const void* data, size_t size)
{
    // Only the size is checked; the copy is dropped.
    tagTileSceneFree record;
    return Load(data, size, record);
}

bool ReadScenePlay(const void* data, size_t size, tagTileScenePlay& out)
{
    tagTileScenePlay record;
    if (!Load(data, size, record))
        return false;
    if (!IsWallCount(record.wallLeft) || !FitsList(record.hand) || !IsChair(record.currentSeat) ||
        !IsChair(record.banker) || !IsDie(record.die1) || !IsDie(record.die2) || !IsWind(record.roundWind) ||
        record.phase > 2)
        return false;
    // The accepted states are not a plain range: 3 is refused although 4 is allowed, so a simple
    // upper limit would not do.
    switch (record.pendingState) {
    case 0:
    case 1:
    case 2:
    case 4:
        break;
    default:
        return false;
    }
    // All four chairs are checked, since a single oversized list or hand count is enough to refuse
    // the scene.
    for (int c = 0; c < 4; ++c) {
        if (record.handCount[c] > CTileList::kCapacity || !FitsList(record.flowers[c]) || !FitsList(record.discards[c]))
            return false;
    }
    out = record;
    return true;
}
