/*
 * Keeps one handler slot per event kind and routes queued events through them, with m_draining
 * turning away a drain started from inside a handler.
 */
#include "EventDispatcher.h"

void CSdkEventDispatcher::SetHandler(int32_t kind, Handler handler)
{
    if (kind >= 0 && kind < kSdkEventKindCount)
        m_handlers[kind] = std::move(handler);
}

void CSdkEventDispatcher::Dispatch(const SdkEvent& event) const
{
    if (event.kind >= 0 && event.kind < kSdkEventKindCount && m_handlers[event.kind])
        m_handlers[event.kind](event);
}

size_t CSdkEventDispatcher::Drain(SdkEventQueue& queue)
{
    if (m_draining)
        return 0;
    struct Mark
    {
        bool& draining;
        explicit Mark(bool& flag) : draining(flag) { draining = true; }
        // Resetting in the destructor also covers a handler that throws.
        ~Mark() { draining = false; }
    } mark(m_draining);
    return queue.Drain([this](const SdkEvent& event) { Dispatch(event); });
}
