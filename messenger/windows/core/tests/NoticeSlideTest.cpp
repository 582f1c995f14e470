/*
 * Checks the motion of a notice window and the plain functions that place it, pick its slot and
 * word its text. The motion runs through rising, staying, sinking and closed, with one timer for
 * each of the first three. The tests call the timer handler themselves, so no real time passes and
 * a tick is just a call. A fake window logs the timer and closing calls in one list and the places
 * in another, and the tests compare both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NoticeSlide.h"

namespace {

// Timer and closing calls share one list, so their order relative to each other can be checked.
// Places go to a separate list because a moving notice adds one on nearly every tick.
struct CFakeNoticeWindow : INoticeWindow
{
    void StartTimer(unsigned id, unsigned milliseconds) override
    {
        calls.push_back("start " + std::to_string(id) + " " + std::to_string(milliseconds));
    }
    void StopTimer(unsigned id) override { calls.push_back("stop " + std::to_string(id)); }
    tagWorkArea WorkArea() override { return work; }
    void Place(const tagNoticePlace& place) override { places.push_back(place); }
    void CloseWindow() override { calls.push_back("close"); }
    void NotifyClosed() override { calls.push_back("closed"); }

    // The bottom edge at 994 is the line the notice rises from, and the right edge at 1280 is what
    // it is aligned to.
    tagWorkArea work{0, 0, 1280, 994};
    std::vector<std::string> calls;
    std::vector<tagNoticePlace> places;
};

// Ticks a timer until the motion stops it or closes (at most `limit` times); how many ticks.
int TickUntilStopped(CNoticeSlide& slide, CFakeNoticeWindow& window, unsigned timer, int limit = 100)
{
    const std::string stop = "stop " + std::to_string(timer);
    for (int tick = 1; tick <= limit; ++tick) {
        // Just the calls added by this tick are searched, so a stop logged earlier for the same
        // timer is not mistaken for a new one.
        const size_t before = window.calls.size();
        slide.OnTimer(timer);
        for (size_t i = before; i < window.calls.size(); ++i) {
            if (window.calls[i] == stop)
                return tick;
        }
    }
    // The limit keeps a motion that does not end from looping forever. The -1 matches no expected
    // tick count, so a test that checks the result fails.
    return -1;
}

}  // namespace

TEST(NoticeSlide, RisesIn39StepsOf3PixelsThenStaysFiveSeconds)
{
    CFakeNoticeWindow window;
    CNoticeSlide slide(window);
    slide.SetKind(kNoticeRefusal);
    slide.Start();
    // The rise runs on timer 10, every 5 ms. Starting moves nothing yet: the first place comes
    // with the first tick.
    ASSERT_EQ(window.calls, std::vector<std::string>{"start 10 5"});
    // Timers of the other phases change nothing while it rises.
    slide.OnTimer(kNoticeSinkTimer);
    slide.OnTimer(kNoticeStayTimer);
    EXPECT_TRUE(window.places.empty());

    // 39 steps of 3 pixels reach 117. The 40th tick places nothing: it stops the rise timer and
    // starts the stay timer for 5000 ms.
    EXPECT_EQ(TickUntilStopped(slide, window, kNoticeRiseTimer), 40) << "39 steps, then the tick that stops";
    ASSERT_EQ(window.places.size(), 39u);
    for (size_t step = 0; step < window.places.size(); ++step) {
        const int shown = 3 * static_cast<int>(step + 1);
        const tagNoticePlace& place = window.places[step];
        EXPECT_EQ(place.x, 1280 - 181);
        EXPECT_EQ(place.y, 994 - shown) << "step " << step;
        // The distance risen ends at 117 but the window is 116 high, so the last step shows 116
        // rows with the top at 994 - 117 = 877.
        EXPECT_EQ(place.height, shown < 116 ? shown : 116) << "step " << step << ": the window stays in the work area";
        EXPECT_EQ(place.width, 181);
    }
    EXPECT_EQ(slide.Shown(), 117);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"start 10 5", "stop 10", "start 12 5000"}));
    EXPECT_EQ(slide.GetPhase(), CNoticeSlide::NOTICE_UP);
}

TEST(NoticeSlide, SinksWithoutANegativeHeightAndSaysItClosedOnce)
{
    CFakeNoticeWindow window;
    CNoticeSlide slide(window);
    slide.SetKind(kNoticeOnline);
    slide.Start();
    TickUntilStopped(slide, window, kNoticeRiseTimer);
    // Both lists are emptied so that the counts below cover the sinking alone.
    window.places.clear();
    window.calls.clear();
    slide.OnTimer(kNoticeStayTimer);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"stop 12", "start 11 5"}));
    window.calls.clear();

    // 117 down to -3 in 40 steps, then the tick that closes.
    EXPECT_EQ(TickUntilStopped(slide, window, kNoticeSinkTimer), 41);
    ASSERT_EQ(window.places.size(), 40u);
    for (size_t step = 0; step < window.places.size(); ++step) {
        // 117 - 3 * 39 is 0 and the 40th step gives -3. The height must be held at 0 there, while
        // the top stays at 994.
        const int shown = 117 - 3 * static_cast<int>(step + 1);
        const tagNoticePlace& place = window.places[step];
        EXPECT_GE(place.height, 0) << "step " << step;
        EXPECT_EQ(place.height, shown > 0 ? shown : 0) << "step " << step;
        EXPECT_EQ(place.y + place.height, 994) << "step " << step << ": it sinks behind the work area's bottom";
    }
    // The order matters: the timer is stopped before the window closes, and the closing is
    // reported last.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"stop 11", "close", "closed"}));
    // Ticks that arrive after closing must be ignored, or the closing would be reported twice.
    slide.OnTimer(kNoticeSinkTimer);
    slide.OnTimer(kNoticeRiseTimer);
    EXPECT_EQ(window.calls.size(), 3u) << "a closed notice does nothing more";
}

TEST(NoticeSlide, AFriendRequestStaysUntilItIsClicked)
{
    CFakeNoticeWindow window;
    CNoticeSlide slide(window);
    slide.SetKind(kNoticeRequest);
    ASSERT_TRUE(slide.IsRequest());
    slide.Start();
    TickUntilStopped(slide, window, kNoticeRiseTimer);
    window.calls.clear();
    // The stay timer is stopped but no sink timer is started, so the notice stays up. The sink
    // tick that follows is ignored because the phase has not changed.
    slide.OnTimer(kNoticeStayTimer);
    slide.OnTimer(kNoticeSinkTimer);
    EXPECT_EQ(window.calls, std::vector<std::string>{"stop 12"});
    EXPECT_EQ(slide.GetPhase(), CNoticeSlide::NOTICE_UP);
    EXPECT_EQ(slide.Shown(), 117);
}

TEST(NoticeSlide, PlacesStayInsideTheWorkAreaWhereverItLies)
{
    struct Case
    {
        const char* what;
        tagWorkArea work;
        int slot, shown;
        tagNoticePlace expected;
    };
    // X is the right edge less 181, and Y is the bottom less 117 for each slot below and less the
    // part shown: slot 1 with 60 shown gives 994 - 117 - 60 = 817. Slot 5 does not fit into a
    // height of 300 and lands where slot 0 would, at 183. In an area smaller than a notice the
    // size is cut to the area: 100 high, or 100 wide.
    const Case cases[] = {
        {"bottom-right corner", {0, 0, 1280, 994}, 0, 117, {1099, 877, 181, 116}},
        {"taskbar at the left and the top", {60, 30, 1280, 1024}, 0, 117, {1099, 907, 181, 116}},
        {"second slot above the first", {0, 0, 1280, 994}, 1, 117, {1099, 760, 181, 116}},
        {"second slot half risen", {0, 0, 1280, 994}, 1, 60, {1099, 817, 181, 60}},
        {"a screen to the left of the primary", {-1024, 0, 0, 738}, 0, 30, {-181, 708, 181, 30}},
        {"sunk below zero", {0, 0, 800, 600}, 0, -3, {619, 600, 181, 0}},
        {"a slot the work area has no room for", {0, 0, 800, 300}, 5, 117, {619, 183, 181, 116}},
        {"a work area lower than a notice", {0, 0, 800, 100}, 0, 117, {619, 0, 181, 100}},
        {"a work area narrower than a notice", {10, 0, 110, 600}, 0, 117, {10, 483, 100, 116}},
    };
    for (const Case& c : cases) {
        const tagNoticePlace got = PlaceNotice(c.work, c.slot, c.shown);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        // These four checks do not depend on the expected values in the table. They state the rule
        // itself, that a place stays within the work area, even for a height of 0.
        EXPECT_GE(got.x, c.work.left) << c.what;
        EXPECT_GE(got.y, c.work.top) << c.what;
        EXPECT_LE(got.x + got.width, c.work.right) << c.what;
        EXPECT_LE(got.y + got.height, c.work.bottom) << c.what;
    }
}

TEST(NoticeSlide, NoticesUpTakeTheLowestFreeSlotAndShareOnlyWhenFull)
{
    const tagWorkArea work{0, 0, 1280, 994};  // 8 slots of 117
    // 994 / 117 is 8 with a remainder, and the part of a slot left over is not used.
    ASSERT_EQ(NoticeSlotCount(work), 8);
    struct
    {
        std::vector<int> taken;
        // A gap is filled first, so {0, 1, 3} gives 2. When the 8 slots are taken, slot 0 is
        // shared, and once it is held twice the next notice goes to slot 1. Numbers outside the
        // range, such as -1 and 9, occupy nothing.
        int expected;
    } const cases[] = {
        {{}, 0},
        {{0}, 1},
        {{0, 1, 3}, 2},
        {{1}, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7, 0}, 1},
        {{-1, 9}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreeNoticeSlot(c.taken, work), c.expected) << c.taken.size() << " taken";
    // A height of 50 holds no whole slot, but the count is still 1, so there is a slot to give
    // out.
    EXPECT_EQ(NoticeSlotCount({0, 0, 800, 50}), 1);
}

TEST(NoticeSlide, LinesOfEachKind)
{
    struct Case
    {
        const char* kind;
        const char* name;
        std::vector<tagNoticeLine> expected;
    };
    // Online and offline texts fit on one line at 20 for a name of 6 characters, while one of 8 is
    // split over lines at 10 and 40. Requests and refusals use two lines even for the short name.
    // A kind other than these four yields no lines.
    const Case cases[] = {
        {kNoticeOnline, "bob", {{"您的好友:bob 上线了", 20}}},
        {kNoticeOnline, "bobsmith", {{"您的好友:bobsmith", 10}, {"上线了", 40}}},
        {kNoticeOnline, "bobsmi", {{"您的好友:bobsmi 上线了", 20}}},
        {kNoticeOffline, "bob", {{"您的好友:bob 下线了", 20}}},
        {kNoticeOffline, "bobsmith", {{"您的好友:bobsmith", 10}, {"下线了", 40}}},
        {kNoticeRequest, "bob", {{"bob", 10}, {"请求您加为好友", 40}}},
        {kNoticeRefusal, "bobsmith", {{"bobsmith", 10}, {"拒绝您加为好友", 40}}},
        {"Raviror Oreruviv", "bob", {}},
    };
    for (const Case& c : cases) {
        const std::vector<tagNoticeLine> got = NoticeLines(c.kind, c.name);
        // The loop below indexes the expected lines by the count received, so a differing size
        // must end the test first.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.name;
            EXPECT_EQ(got[i].top, c.expected[i].top) << c.name;
        }
    }
}
