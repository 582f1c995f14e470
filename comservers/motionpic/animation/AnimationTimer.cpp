#include "AnimationTimer.h"

#include <vector>

namespace {

// The thread timer's callback has no context of its own: the timer that runs is this one.
CAnimationTimer* runningTimer = nullptr;

}  // namespace

CAnimationTimer::~CAnimationTimer()
{
    m_registry.clear();
    KillAnimationTimer();
}

bool CAnimationTimer::Play(IAnimationTarget* target)
{
    if (!target)
        return false;
    if (m_timerId == 0) {
        m_timerId = SetTimer(nullptr, 0, kPeriodMs, AnimationTimerProc);
        if (m_timerId == 0)
            return false;
        runningTimer = this;
        m_lastRun = GetTickCount();
    }
    m_registry[target] = target;
    return true;
}

void CAnimationTimer::Remove(IAnimationTarget* target)
{
    m_registry.erase(target);
    if (m_registry.empty())
        KillAnimationTimer();
}

bool CAnimationTimer::KillAnimationTimer()
{
    if (m_timerId == 0)
        return true;
    if (!KillTimer(nullptr, m_timerId))
        return false;
    m_timerId = 0;
    m_lastRun = 0;
    if (runningTimer == this)
        runningTimer = nullptr;
    return true;
}

void CAnimationTimer::OnTimer(DWORD now)
{
    if (now < m_lastRun) {
        // The tick count wrapped after 49.7 days: start measuring again.
        m_lastRun = now;
        return;
    }
    if (m_registry.empty()) {
        KillAnimationTimer();
        return;
    }
    DWORD sinceLastRun = now - m_lastRun;
    if (sinceLastRun < kMinimumPassMs)
        return;
    // A container may release any control while it hears of a view change, so the pass walks a
    // copy and handles only controls that are still registered when their turn comes.
    std::vector<IAnimationTarget*> playing;
    playing.reserve(m_registry.size());
    for (const auto& entry : m_registry)
        playing.push_back(entry.first);
    for (IAnimationTarget* target : playing) {
        if (m_registry.count(target) == 0)
            continue;
        if (target->AnimationFrameCount() == 0)
            continue;
        if (!target->IsShown()) {
            target->StopAnimation();
            m_registry.erase(target);
            if (m_registry.empty()) {
                KillAnimationTimer();
                return;
            }
            continue;
        }
        target->AdvanceAnimation(sinceLastRun);
        if (m_timerId == 0)
            return;  // the last control stopped while its container redrew
    }
    m_lastRun = now;
}

void CALLBACK CAnimationTimer::AnimationTimerProc(HWND, UINT, UINT_PTR id, DWORD now)
{
    if (!runningTimer || runningTimer->m_timerId != id) {
        // A message of a timer already replaced: make sure it does not go on firing.
        KillTimer(nullptr, id);
        return;
    }
    try {
        runningTimer->OnTimer(now);
    } catch (...) {
        // No exception may leave a timer callback: this pass is skipped, the next one tries again.
    }
}
