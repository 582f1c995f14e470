#pragma once

// The rules engine's side of every server table record and snapshot: each entry reads its record
// and applies it to the engine, or refuses it (false) and leaves the engine exactly as it was.
// The windows' side of each command (tiles shown, voices, clocks) belongs to the game dialog.

#include <cstddef>
#include <cstdint>

class CTileRules;
struct tagTileActionNotice;

class CTileTableFeed
{
public:
    explicit CTileTableFeed(CTileRules& rules) : rules_(rules) {}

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

    // Dispatch by sub-command; numbers the server does not send to the engine are accepted unused.
    bool Command(uint16_t subCommand, uint8_t ownChair, const void* data, size_t size);

private:
    CTileRules& rules_;
};
