/*
 * Exercises the queue that carries event records from producing threads to the one that handles
 * them. Push takes ownership of a record; the consumer either looks at Front and calls PopFront,
 * or lets Drain hand each record to a callback. The tests cover which records are refused, when
 * records are destroyed, the order kept for each producer, and that a callback may itself cause
 * further pushes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "SdkEventQueue.h"

namespace {

// A record that counts its destruction.
struct CountedEvent : SdkEvent
{
    CountedEvent(int32_t kind, std::atomic<int>& destroyed, std::string account = "")
        : SdkEvent(kind, std::move(account)), destroyed(destroyed)
    {}
    // Runs through the base class's virtual destructor when the queue deletes the record as an
    // SdkEvent, so the count also shows that the whole record is destroyed.
    ~CountedEvent() override { ++destroyed; }
    std::atomic<int>& destroyed;
};

}  // namespace

TEST(SdkEventQueue, EmptyQueueHasNoFrontAndPopDoesNothing)
{
    SdkEventQueue queue;
    EXPECT_EQ(queue.Front(), nullptr);
    // Popping an empty queue must be harmless, and the size must not wrap below zero.
    queue.PopFront();
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(SdkEventQueue, NullAndOutOfRangeKindsAreNotQueued)
{
    SdkEventQueue queue;
    std::atomic<int> destroyed{0};
    queue.Push(nullptr);
    // Kinds run from 0 to 14, so -1 and 15 are the nearest values outside. A refused record is
    // destroyed by Push, as the queue has already taken it over; the null push adds nothing to the
    // count.
    for (int32_t kind : {-1, 15, 1000})
        queue.Push(std::make_unique<CountedEvent>(kind, destroyed));
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_EQ(destroyed, 3) << "got " << destroyed << " destroyed, expected the 3 refused records";
    for (int32_t kind : {0, 11, 14})
        queue.Push(std::make_unique<CountedEvent>(kind, destroyed));
    EXPECT_EQ(queue.Size(), 3u);
}

TEST(SdkEventQueue, PopFrontAndClearDestroyRecords)
{
    SdkEventQueue queue;
    std::atomic<int> destroyed{0};
    for (int i = 0; i < 4; ++i)
        queue.Push(std::make_unique<CountedEvent>(EVT_CHAT_MESSAGE, destroyed, std::to_string(i)));
    EXPECT_EQ(queue.Front()->account, "0");
    queue.PopFront();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(queue.Front()->account, "1");
    queue.Clear();
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(queue.Front(), nullptr);
}

TEST(SdkEventQueue, DestroyingTheQueueDestroysWhatIsLeft)
{
    // Lives outside the inner block, so the count can still be read once the queue is gone.
    std::atomic<int> destroyed{0};
    {
        SdkEventQueue queue;
        queue.Push(std::make_unique<CountedEvent>(EVT_KICKED, destroyed));
        queue.Push(std::make_unique<CountedEvent>(EVT_KICKED, destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

// Two producers (the session thread and the user-interface thread) each keep their own order.
TEST(SdkEventQueue, EachProducerKeepsItsOrder)
{
    SdkEventQueue queue;
    const int perThread = 5000;
    auto produce = [&](const std::string& who) {
        for (int i = 0; i < perThread; ++i)
            queue.Push(std::make_unique<SdkChatEvent>(who, std::to_string(i)));
    };
    std::thread session(produce, "session");
    std::thread ui(produce, "ui");
    std::map<std::string, int> next;
    size_t seen = 0;
    // Counts records instead of waiting for an empty queue, which may just mean that the producers
    // are slower than this loop. It ends after 2 * 5000 records.
    while (seen < 2u * perThread) {
        queue.Drain([&](const SdkEvent& event) {
            const int number = std::stoi(event.As<SdkChatEvent>().body);
            // A new account starts at 0 in the map, which is the first number each producer sends.
            // The two streams may interleave freely; a gap or a swap within one of them fails
            // here.
            EXPECT_EQ(number, next[event.account]) << event.account << " out of order";
            next[event.account] = number + 1;
            ++seen;
        });
    }
    session.join();
    ui.join();
    EXPECT_EQ(next["session"], perThread);
    EXPECT_EQ(next["ui"], perThread);
}

// A handler may wait for another thread's push (the session thread blocked on the client lock
// that the handler needs): the drain holds no queue lock while dispatching.
TEST(SdkEventQueue, DrainDispatchesOutsideTheLock)
{
    SdkEventQueue queue;
    queue.Push(std::make_unique<SdkChatEvent>("first", "1"));
    std::vector<std::string> order;
    queue.Drain([&](const SdkEvent& event) {
        order.push_back(event.account);
        if (event.account == "first") {
            std::thread producer([&] { queue.Push(std::make_unique<SdkChatEvent>("from thread", "2")); });
            // Joining inside the handler would hang if Drain held the lock, since the producer's
            // push could not finish.
            producer.join();
            queue.Push(std::make_unique<SdkChatEvent>("from handler", "3"));
        }
    });
    // Records pushed during the dispatch are delivered by the same Drain call, after those already
    // waiting.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "from thread", "from handler"}));
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(SdkEventQueue, FrontAndPopFrontLoopTakesRecordsInOrder)
{
    SdkEventQueue queue;
    for (int i = 0; i < 3; ++i)
        queue.Push(std::make_unique<SdkConnectionEvent>("me", i));
    int expected = 0;
    while (SdkEvent* event = queue.Front()) {
        // Front leaves the record in the queue, so it has to be read before PopFront destroys it.
        // The online field merely serves as a running number here.
        EXPECT_EQ(event->As<SdkConnectionEvent>().online, expected++);
        queue.PopFront();
    }
    EXPECT_EQ(expected, 3);
}
