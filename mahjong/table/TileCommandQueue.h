#pragma once

// The game dialog's replay queue: most table commands are kept in arrival order and replayed one
// per tick of the dialog's replay timer, so each move is shown and spoken before the next one.
// Window-free: the dialog supplies the timer and the command handlers through ITileReplayTarget.

#include <cstddef>
#include <cstdint>
#include <list>

constexpr uint32_t kReplayTimerId = 203;
constexpr uint32_t kReplayFastMs = 40;
constexpr uint32_t kReplaySlowMs = 1000;
constexpr size_t kQueuedCommandBytes = 1024;

struct tagQueuedCommand
{
    uint16_t subCommand = 0;
    uint16_t size = 0;
    uint8_t data[kQueuedCommandBytes] = {};
};

// What the replay drives: the replay timer's period and the handlers of the replayed commands.
class ITileReplayTarget
{
public:
    // Sets the replay timer again with a new period; it stays until the next setting.
    virtual void SetReplayPeriod(uint32_t milliseconds) = 0;
    // Runs the handler of one replayed command (draw, hand, flower, turn, action, listen, melds,
    // round end). A handler may set the period itself; one that refuses its record has no effect.
    virtual void ReplayCommand(uint16_t subCommand, const void* data, uint16_t size) = 0;

protected:
    ~ITileReplayTarget() = default;
};

enum class TileCommandRoute
{
    Queued,   // kept for the replay
    Ignored,  // not a replayed command: dropped, still accepted
    Refused,  // a replayed command larger than a queue entry: dropped and reported
};

class CTileCommandQueue
{
public:
    // True for the sub-commands that are replayed from the queue.
    static bool IsQueuedCommand(uint16_t subCommand);

    // Copies a replayed command to the tail; other numbers are dropped. A record larger than a
    // queue entry is refused whole: a cut record would be replayed as if it were complete.
    TileCommandRoute Append(uint16_t subCommand, const void* data, uint16_t size);

    // One tick of the replay timer: replays the head command, or sets the fast period when empty.
    void Pump(ITileReplayTarget& target);

    size_t Count() const { return m_commands.size(); }
    void Clear() { m_commands.clear(); }

private:
    std::list<tagQueuedCommand> m_commands;
};
