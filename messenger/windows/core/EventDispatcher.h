// Hands each session event to the handler of its kind. The friends window drains the session's
// queue through it once a second; handlers are installed per kind, so a new handler replaces
// the one before it without touching the drain. UI thread only.
#pragma once
#include <functional>

#include "SdkEventQueue.h"

class CSdkEventDispatcher
{
public:
    using Handler = std::function<void(const SdkEvent&)>;

    // An empty handler makes the kind do nothing; a kind outside 0..14 is ignored.
    void SetHandler(int32_t kind, Handler handler);
    void Dispatch(const SdkEvent& event) const;
    // Dispatches every queued event in order; does nothing when a drain is already under way
    // (a handler pumped messages and the timer fired inside it). Returns how many.
    size_t Drain(SdkEventQueue& queue);
    bool IsDraining() const { return m_draining; }

private:
    Handler m_handlers[kSdkEventKindCount];
    bool m_draining = false;
};
