#include "GameTimerSet.h"

#include <algorithm>

void CGameTimerSet::Set(uint16_t chair, uint32_t id, uint32_t seconds)
{
    Kill(id);
    clocks_.push_back(Clock{chair, id, seconds, nextSerial_++});
}

bool CGameTimerSet::Kill(uint32_t id)
{
    const auto end = std::remove_if(clocks_.begin(), clocks_.end(), [id](const Clock& c) { return c.id == id; });
    const bool found = end != clocks_.end();
    clocks_.erase(end, clocks_.end());
    return found;
}

void CGameTimerSet::KillIfCurrent(uint32_t id, uint32_t serial)
{
    clocks_.erase(std::remove_if(clocks_.begin(), clocks_.end(),
                                 [id, serial](const Clock& c) { return c.id == id && c.serial == serial; }),
                  clocks_.end());
}

std::vector<GameClockTick> CGameTimerSet::Advance()
{
    std::vector<GameClockTick> ticks;
    for (Clock& clock : clocks_) {
        if (clock.secondsLeft > 0)
            --clock.secondsLeft;
        ticks.push_back(GameClockTick{clock.chair, clock.secondsLeft, clock.id, clock.serial});
    }
    clocks_.erase(std::remove_if(clocks_.begin(), clocks_.end(), [](const Clock& c) { return c.secondsLeft == 0; }),
                  clocks_.end());
    return ticks;
}

bool CGameTimerSet::IsRunning(uint32_t id) const
{
    return std::any_of(clocks_.begin(), clocks_.end(), [id](const Clock& c) { return c.id == id; });
}

std::vector<GameClockTick> CGameTimerSet::Running() const
{
    std::vector<GameClockTick> running;
    for (const Clock& clock : clocks_)
        running.push_back(GameClockTick{clock.chair, clock.secondsLeft, clock.id, clock.serial});
    return running;
}

bool CGameTimerSet::Shown(uint16_t& chair, uint32_t& secondsLeft) const
{
    if (clocks_.empty())
        return false;
    chair = clocks_.back().chair;
    secondsLeft = clocks_.back().secondsLeft;
    return true;
}
