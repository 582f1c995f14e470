// Measuring run against the test server (scripts/with-desktop --xmpp build/winelib/...):
// the time from StartSession to a 1,000-contact roster queued, and the rate at which incoming
// chat messages reach the queue.
#include <cstdio>

#include "SessionTestKit.h"
#include "WinTest.h"

namespace {

double Now() { return wintest::PerformanceMs(); }

// Returns the number of failures, 0 or 1, for main to add up. A slow run is printed beside its
// target but does not count as a failure.
int MeasureRoster(const tagTestServer& server)
{
    CTestSession bench(server, "bench");
    // The clock starts before StartSession, so the figure includes connecting and logging in as
    // well as the roster itself.
    const double start = Now();
    if (!bench.session.StartSession())
        return 1;
    const SdkEvent* done = bench.log.WaitForKind(EVT_ROSTER_DONE, 30000);
    const double end = Now();
    if (!done) {
        std::printf("roster: no roster-done event\n");
        return 1;
    }
    std::printf("roster: %zu entries queued %.1f ms after StartSession (target 2000 ms)\n",
                bench.log.OfKind(EVT_ROSTER_ENTRY).size(), end - start);
    return 0;
}

int MeasureChat(const tagTestServer& server, int count)
{
    CTestSession receiver(server, "dave");
    CTestSession sender(server, "erin");
    if (!receiver.Connect() || !sender.Connect())
        return 1;
    // Lets events left over from the login arrive first; chats among them go into the baseline
    // count and are subtracted below.
    receiver.log.CollectFor(500);
    const size_t before = receiver.log.OfKind(EVT_CHAT_MESSAGE).size();
    const double start = Now();
    for (int i = 0; i < count; ++i)
        sender.session.SendChat("dave", "#0#SGVhZGVy#Rm9ybWF0#" + std::to_string(i));
    size_t received = 0;
    const double deadline = start + 60000.0;
    // Collects in short steps so that the end time is close to the last arrival. The deadline
    // keeps a lost message from blocking the run for good.
    while (received < static_cast<size_t>(count) && Now() < deadline) {
        receiver.log.CollectFor(2);
        received = receiver.log.OfKind(EVT_CHAT_MESSAGE).size() - before;
    }
    const double ms = Now() - start;
    // 5000 messages in 2500 ms would print 5000 * 1000 / 2500 = 2000 messages/s.
    std::printf("chat: %zu of %d messages queued in %.1f ms: %.0f messages/s (target 2000/s)\n", received, count, ms,
                received * 1000.0 / ms);
    return received == static_cast<size_t>(count) ? 0 : 1;
}

}  // namespace

int main()
{
    tagTestServer server;
    if (!TestServerFromEnvironment(server)) {
        std::printf("no test XMPP server (run under scripts/with-desktop --xmpp)\n");
        // Exit code 2 means that nothing was measured, as opposed to 1 for a failed measurement.
        return 2;
    }
    int failures = 0;
    for (int run = 0; run < 3; ++run)
        failures += MeasureRoster(server);
    failures += MeasureChat(server, 5000);
    return failures ? 1 : 0;
}
