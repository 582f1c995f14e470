#pragma once
// The one window-less animation timer of the process and its registry of playing pictures.
// Apartment-bound: the timer runs on the thread that first starts an animation, and every call
// comes from that thread. It exists exactly while at least one picture plays.
#include <windows.h>

#include <map>

// What the timer needs of a playing control.
class IAnimationTarget
{
public:
    virtual int AnimationFrameCount() const = 0;
    // False once the container no longer shows the control.
    virtual bool IsShown() const = 0;
    // Releases the picture as StopPlay does, which takes the control out of the registry.
    virtual void StopAnimation() = 0;
    // Adds the time since the last pass; may redraw, and the container may release any control
    // (this one included) while it is told that the view changed.
    virtual void AdvanceAnimation(DWORD elapsedMs) = 0;

protected:
    ~IAnimationTarget() = default;
};

class CAnimationTimer
{
public:
    static constexpr UINT kPeriodMs = 100;
    // Passes closer together than this (a timer message delivered late, then one on time) are skipped.
    static constexpr DWORD kMinimumPassMs = 90;

    CAnimationTimer() = default;
    ~CAnimationTimer();
    CAnimationTimer(const CAnimationTimer&) = delete;
    CAnimationTimer& operator=(const CAnimationTimer&) = delete;

    // Enters `target` (again is harmless), creating the timer when none runs.
    bool Play(IAnimationTarget* target);
    // Takes `target` out; the last one out kills the timer.
    void Remove(IAnimationTarget* target);

    bool IsRunning() const { return m_timerId != 0; }
    bool IsPlaying(IAnimationTarget* target) const { return m_registry.count(target) != 0; }
    size_t PlayingCount() const { return m_registry.size(); }
    DWORD LastRun() const { return m_lastRun; }

    // One pass at tick count `now`: advances every playing control.
    void OnTimer(DWORD now);

private:
    static void CALLBACK AnimationTimerProc(HWND window, UINT message, UINT_PTR id, DWORD now);
    bool KillAnimationTimer();

    UINT_PTR m_timerId = 0;
    DWORD m_lastRun = 0;
    std::map<IAnimationTarget*, IAnimationTarget*> m_registry;
};
