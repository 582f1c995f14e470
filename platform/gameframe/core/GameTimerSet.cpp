/*
 * Keeps the running countdowns in one vector ordered by start, so the last element is the clock to
 * show. Set removes any clock of the same id before adding the new one, which keeps ids unique,
 * and stamps it with a fresh serial. Advance reports copies carrying that serial, and
 * KillIfCurrent compares it, so a clock restarted between the two calls survives.
 */
#include "GameTimerSet.h"

#include <algorithm>

void CGameTimerSet::Set(uint16_t chair, uint32_t id, uint32_t seconds)
{
    Kill(id);
    m_clocks.push_back(Clock{chair, id, seconds, m_nextSerial++});
}

bool CGameTimerSet::Kill(uint32_t id)
{
    const auto end = std::remove_if(m_clocks.begin(), m_clocks.end(), [id](const Clock& c) { return c.id == id; });
    const bool found = end != m_clocks.end();
    m_clocks.erase(end, m_clocks.end());
    return found;
}

void CGameTimerSet::KillIfCurrent(uint32_t id, uint32_t serial)
{
    m_clocks.erase(std::remove_if(m_clocks.begin(), m_clocks.end(),
                                  [id, serial](const Clock& c) { return c.id == id && c.serial == serial; }),
                   m_clocks.end());
}

std::vector<GameClockTick> CGameTimerSet::Advance()
{
    std::vector<GameClockTick> ticks;
    for (Clock& clock : m_clocks) {
        // A clock set with 0 seconds stays at 0 instead of wrapping to 4294967295; it is reported
        // once and removed below.
        if (clock.secondsLeft > 0)
            --clock.secondsLeft;
        ticks.push_back(GameClockTick{clock.chair, clock.secondsLeft, clock.id, clock.serial});
    }
    // Removal waits for the loop to end, since erasing inside it would invalidate its iterators.
    m_clocks.erase(std::remove_if(m_clocks.begin(), m_clocks.end(), [](const Clock& c) { return c.secondsLeft == 0; }),
                   m_clocks.end());
    return ticks;
}

bool CGameTimerSet::IsRunning(uint32_t id) const
{
    return std::any_of(m_clocks.begin(), m_clocks.end(), [id](const Clock& c) { return c.id == id; });
}

std::vector<GameClockTick> CGameTimerSet::Running() const
{
    std::vector<GameClockTick> running;
    for (const Clock& clock : m_clocks)
        running.push_back(GameClockTick{clock.chair, clock.secondsLeft, clock.id, clock.serial});
    return running;
}

bool CGameTimerSet::Shown(uint16_t& chair, uint32_t& secondsLeft) const
{
    if (m_clocks.empty())
        return false;
    chair = m_clocks.back().chair;
    secondsLeft = m_clocks.back().secondsLeft;
    return true;
}
