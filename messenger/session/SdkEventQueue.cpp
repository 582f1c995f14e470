#include "SdkEventQueue.h"

void SdkEventQueue::Push(std::unique_ptr<SdkEvent> event)
{
    if (!event || event->kind < 0 || event->kind >= kSdkEventKindCount)
        return;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    events_.push_back(std::move(event));
}

SdkEvent* SdkEventQueue::Front()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return events_.empty() ? nullptr : events_.front().get();
}

void SdkEventQueue::PopFront()
{
    std::unique_ptr<SdkEvent> first;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (events_.empty())
        return;
    first = std::move(events_.front());
    events_.pop_front();
}

void SdkEventQueue::Clear()
{
    std::deque<std::unique_ptr<SdkEvent>> dropped;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    dropped.swap(events_);
}

size_t SdkEventQueue::Size()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return events_.size();
}

std::vector<std::unique_ptr<SdkEvent>> SdkEventQueue::TakeAll()
{
    std::vector<std::unique_ptr<SdkEvent>> taken;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    taken.reserve(events_.size());
    for (auto& event : events_)
        taken.push_back(std::move(event));
    events_.clear();
    return taken;
}

size_t SdkEventQueue::Drain(const std::function<void(const SdkEvent&)>& dispatch)
{
    size_t count = 0;
    for (auto batch = TakeAll(); !batch.empty(); batch = TakeAll()) {
        for (const auto& event : batch)
            dispatch(*event);
        count += batch.size();
    }
    return count;
}
