#pragma once

// The rules engine's side of every server table record and snapshot: each entry reads its record
// and applies it to the engine, or refuses it (false) and leaves the engine exactly as it was.
// The windows' side of each command (tiles shown, voices, clocks) belongs to the game dialog.

#include <cstddef>
#include <cstdint>

class CTileRules;
struct tagTileActionNotice;
struct tagTileDraw;
struct tagTileFlower;
struct tagTileHand;
struct tagTileMeldRecord;
struct tagTileRoundResult;
struct tagTileRoundStart;
struct tagTileScenePlay;

class CTileTableFeed
{
public:
    explicit CTileTableFeed(CTileRules& rules) : m_rules(rules) {}

    // ownChair is the frame's own chair (the watched chair for a watcher).
    bool RoundStart(uint8_t ownChair, const void* data, size_t size);
    bool Draw(const void* data, size_t size);
    bool Hand(const void* data, size_t size);
    bool Flower(const void* data, size_t size);
    bool Turn();
    bool Action(const void* data, size_t size);
    bool Listen(const void* data, size_t size);
    bool Melds(const void* data, size_t size);
    bool RoundEnd(const void* data, size_t size);
    bool Snapshot(uint8_t gameStatus, uint8_t ownChair, const void* data, size_t size);

    // The same for a record already read and checked, for a caller that reads it for its own side too.
    void Apply(uint8_t ownChair, const tagTileRoundStart& record);
    void Apply(const tagTileDraw& record);
    void Apply(const tagTileHand& record);
    void Apply(const tagTileFlower& record);
    void Apply(const tagTileActionNotice& record);
    void Apply(const tagTileMeldRecord* records, size_t count);
    void Apply(const tagTileRoundResult& record);
    void Apply(uint8_t ownChair, const tagTileScenePlay& record);

    // Dispatch by sub-command; numbers the server does not send to the engine are accepted unused.
    bool Command(uint16_t subCommand, uint8_t ownChair, const void* data, size_t size);

private:
    CTileRules& m_rules;
};
