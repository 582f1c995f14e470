// The frame's game clocks: countdowns of whole seconds at a chair, advanced once a second by
// the frame's own timer. Portable bookkeeping only; the frame calls the dialog's OnClockTick
// for each tick that Advance reports.
#pragma once

#include <cstdint>
#include <vector>

struct GameClockTick
{
    uint16_t chair = 0;
    uint32_t secondsLeft = 0;
    uint32_t id = 0;
    uint32_t serial = 0;  // tells a restarted clock of the same id from the one that ticked
};

class CGameTimerSet
{
public:
    // Starts (or restarts) clock `id` at `chair` showing `seconds`.
    void Set(uint16_t chair, uint32_t id, uint32_t seconds);
    // False when no clock has that id.
    bool Kill(uint32_t id);
    // Ends the clock only when it is still the one that ticked (a hook may have restarted it).
    void KillIfCurrent(uint32_t id, uint32_t serial);
    void Clear() { m_clocks.clear(); }

    // One second passes: every clock counts down by one and is reported; a clock that reached
    // 0 ends after this tick.
    std::vector<GameClockTick> Advance();

    bool Empty() const { return m_clocks.empty(); }
    bool IsRunning(uint32_t id) const;
    // Every running clock with its seconds left, in the order they were started.
    std::vector<GameClockTick> Running() const;
    // The clock to show: the one started last. False when none runs.
    bool Shown(uint16_t& chair, uint32_t& secondsLeft) const;

private:
    struct Clock
    {
        uint16_t chair;
        uint32_t id;
        uint32_t secondsLeft;
        uint32_t serial;
    };
    std::vector<Clock> m_clocks;  // in the order they were started
    uint32_t m_nextSerial = 1;
};
