// First-in, first-out queue of session events between the session thread and the
// user-interface thread. Push takes ownership; Front lends the first record until PopFront.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "SdkEvent.h"

class SdkEventQueue
{
public:
    SdkEventQueue() = default;
    SdkEventQueue(const SdkEventQueue&) = delete;
    SdkEventQueue& operator=(const SdkEventQueue&) = delete;

    // A null record is ignored; a kind outside 0..14 is destroyed, not queued.
    void Push(std::unique_ptr<SdkEvent> event);
    SdkEvent* Front();
    void PopFront();
    void Clear();
    size_t Size();

    // Takes every queued record out under the lock and hands them to the caller in order.
    std::vector<std::unique_ptr<SdkEvent>> TakeAll();
    // The friends window's drain: dispatches outside the lock, so a handler may call into the
    // session (which takes the client lock) without deadlocking against a producer; records
    // pushed while dispatching are dispatched in the same drain. Returns how many.
    size_t Drain(const std::function<void(const SdkEvent&)>& dispatch);

private:
    std::recursive_mutex m_lock;
    std::deque<std::unique_ptr<SdkEvent>> m_events;
};
