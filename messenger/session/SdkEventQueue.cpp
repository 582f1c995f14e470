/*
 * Passes ownership of session records from producers to a consumer in the order they were pushed.
 * The lock covers only work on the deque itself: dispatching, and destroying removed records,
 * happen after it is released. A consumer either pairs Front with PopFront or takes whole batches
 * through Drain.
 */
#include "SdkEventQueue.h"

void SdkEventQueue::Push(std::unique_ptr<SdkEvent> event)
{
    if (!event || event->kind < 0 || event->kind >= kSdkEventKindCount)
        return;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_events.push_back(std::move(event));
}

SdkEvent* SdkEventQueue::Front()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // The pointer is borrowed and valid only until the record leaves the queue.
    return m_events.empty() ? nullptr : m_events.front().get();
}

void SdkEventQueue::PopFront()
{
    // Declared before the lock, so it is destroyed after the unlock and the record's destructor
    // runs without the lock. Clear relies on the same order.
    std::unique_ptr<SdkEvent> first;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (m_events.empty())
        return;
    first = std::move(m_events.front());
    m_events.pop_front();
}

void SdkEventQueue::Clear()
{
    std::deque<std::unique_ptr<SdkEvent>> dropped;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    dropped.swap(m_events);
}

size_t SdkEventQueue::Size()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_events.size();
}

std::vector<std::unique_ptr<SdkEvent>> SdkEventQueue::TakeAll()
{
    std::vector<std::unique_ptr<SdkEvent>> taken;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    taken.reserve(m_events.size());
    for (auto& event : m_events)
        taken.push_back(std::move(event));
    m_events.clear();
    return taken;
}

size_t SdkEventQueue::Drain(const std::function<void(const SdkEvent&)>& dispatch)
{
    size_t count = 0;
    // Repeats until a batch comes back empty, so a handler that pushes a record on every call
    // would keep this loop going.
    for (auto batch = TakeAll(); !batch.empty(); batch = TakeAll()) {
        for (const auto& event : batch)
            dispatch(*event);
        count += batch.size();
    }
    return count;
}
