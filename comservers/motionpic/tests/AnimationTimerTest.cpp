// The shared animation timer and its registry of playing controls, driven by fake controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "AnimationTimer.h"
#include "TimerPump.h"

namespace {

// A playing control as the timer sees it; records what the timer asked of it.
class CFakeTarget : public IAnimationTarget
{
public:
    // Only a reference is kept, so a timer has to be declared before its targets and outlive them.
    explicit CFakeTarget(CAnimationTimer& timer) : m_timer(timer) {}

    int AnimationFrameCount() const override { return frames; }
    bool IsShown() const override { return shown; }
    void StopAnimation() override
    {
        // The timer calls this for a target that is no longer shown. Remove then changes the
        // registry while OnTimer is still walking it, which is the situation several tests below
        // depend on.
        ++stops;
        frames = 0;
        m_timer.Remove(this);
    }
    void AdvanceAnimation(DWORD elapsedMs) override
    {
        EXPECT_FALSE(released) << "a released control was advanced";
        // Recorded before the callback runs, so an advance that ends in the target's own release
        // still counts in the totals.
        advances.push_back(elapsedMs);
        if (onAdvance)
            onAdvance();
    }
    // What a container's final release does to the control.
    void Release()
    {
        released = true;
        m_timer.Remove(this);
    }

    int frames = 3;
    bool shown = true;
    bool released = false;
    int stops = 0;
    std::vector<DWORD> advances;
    std::function<void()> onAdvance;

private:
    CAnimationTimer& m_timer;
};

TEST(AnimationTimerTest, TwoControlsShareOneTimerThatTheLastOneOutKills)
{
    CAnimationTimer timer;
    CFakeTarget first(timer), second(timer);
    ASSERT_TRUE(timer.Play(&first));
    ASSERT_TRUE(timer.Play(&second));
    ASSERT_TRUE(timer.Play(&second));  // again is harmless
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.PlayingCount(), 2u) << "got " << timer.PlayingCount() << ", expected 2";
    // Play starts the clock as well as the timer; LastRun goes back to 0 once no timer exists.
    EXPECT_NE(timer.LastRun(), 0u);

    // One timer, however many controls play: every pass comes from the same one.
    const tagTimerTally playing = PumpTimerMessages(
        10000, [&](const tagTimerTally&) { return !first.advances.empty() && !second.advances.empty(); });
    EXPECT_EQ(playing.timers.size(), 1u) << "got " << playing.timers.size() << " timers, expected one for both";
    EXPECT_FALSE(first.advances.empty()) << "the real timer never advanced the first control";
    EXPECT_FALSE(second.advances.empty()) << "the real timer never advanced the second control";

    timer.Remove(&first);
    EXPECT_TRUE(timer.IsRunning()) << "stopping the first control must leave the timer running";
    timer.Remove(&second);
    EXPECT_FALSE(timer.IsRunning()) << "the last control out must kill the timer";
    EXPECT_EQ(timer.LastRun(), 0u);
    const int messages = PumpTimerMessages(300).messages;
    EXPECT_EQ(messages, 0) << "got " << messages << " timer messages after the last stop, expected 0";
}

TEST(AnimationTimerTest, PassesComeNoCloserThanNinetyMillisecondsAndSurviveTheTickWrap)
{
    CAnimationTimer timer;
    CFakeTarget target(timer);
    ASSERT_TRUE(timer.Play(&target));
    // OnTimer is called directly with invented tick counts. No messages are pumped in this test,
    // so the real timer cannot slip a pass in between the rows.
    DWORD start = timer.LastRun();

    struct Pass
    {
        // Counted from start, not from the previous row. The expected elapsed time is this offset
        // less that of the last row that advanced: 400 - 190 = 210.
        DWORD offset;
        bool advances;
        DWORD elapsed;
    };
    const Pass passes[] = {
        {50, false, 0},                      // too soon
        {89, false, 0},                      // still too soon
        {90, true, 90},                      // measured from the last run, not from the skipped pass
        {190, true, 100}, {400, true, 210},  // a late pass carries all the time since the last one
    };
    for (const Pass& pass : passes) {
        size_t before = target.advances.size();
        timer.OnTimer(start + pass.offset);
        bool advanced = target.advances.size() > before;
        EXPECT_EQ(advanced, pass.advances) << "at +" << pass.offset << ": got " << advanced;
        // back() needs a non-empty list, so a row that failed to advance is reported above and not
        // read here.
        if (advanced && pass.advances)
            EXPECT_EQ(target.advances.back(), pass.elapsed)
                << "at +" << pass.offset << ": got " << target.advances.back() << " ms, expected " << pass.elapsed;
    }
    // A tick count below the last run (the 49.7-day wrap) only restarts the measurement.
    size_t before = target.advances.size();
    // 5 lies below the last run, so the pass advances nothing and only makes 5 the new last run;
    // the pass at 105 then carries 105 - 5 = 100 ms.
    timer.OnTimer(5);
    EXPECT_EQ(target.advances.size(), before);
    EXPECT_EQ(timer.LastRun(), 5u);
    timer.OnTimer(105);
    ASSERT_EQ(target.advances.size(), before + 1);
    EXPECT_EQ(target.advances.back(), 100u);
    // The registry holds plain pointers; the target is destroyed before the timer, so it must
    // leave first.
    timer.Remove(&target);
}

TEST(AnimationTimerTest, AControlWithoutPicturesIsSkippedAndOneNoLongerShownIsReleased)
{
    CAnimationTimer timer;
    CFakeTarget empty(timer), hidden(timer), shown(timer);
    empty.frames = 0;
    hidden.shown = false;
    for (CFakeTarget* target : {&empty, &hidden, &shown})
        ASSERT_TRUE(timer.Play(target));
    // 100 ms after the last run clears the 90 ms minimum, so this one call is a full pass.
    timer.OnTimer(timer.LastRun() + 100);
    EXPECT_TRUE(empty.advances.empty());
    // Having no frames does not end playing: the control stays registered, which is why it is
    // removed by hand below, while the hidden one removed itself through StopAnimation.
    EXPECT_EQ(empty.stops, 0);
    EXPECT_EQ(hidden.stops, 1) << "got " << hidden.stops << " releases of the hidden control, expected 1";
    EXPECT_FALSE(timer.IsPlaying(&hidden));
    EXPECT_EQ(shown.advances.size(), 1u);
    EXPECT_TRUE(timer.IsRunning());
    timer.Remove(&empty);
    timer.Remove(&shown);
}

TEST(AnimationTimerTest, TheLastHiddenControlKillsTheTimerAndEndsThePass)
{
    CAnimationTimer timer;
    CFakeTarget hidden(timer);
    hidden.shown = false;
    ASSERT_TRUE(timer.Play(&hidden));
    // The only target removes itself inside this call, so the timer dies while OnTimer is still
    // running. The pass may not store its tick count afterwards, or LastRun would stay above 0.
    timer.OnTimer(timer.LastRun() + 100);
    EXPECT_EQ(hidden.stops, 1);
    EXPECT_FALSE(timer.IsRunning()) << "the timer must not outlive its last control";
    EXPECT_EQ(timer.LastRun(), 0u);
}

// A container may release controls while it hears of a view change: the pass must neither
// touch a released control nor lose its place.
TEST(AnimationTimerTest, ThePassSurvivesControlsReleasedDuringAViewChange)
{
    struct Case
    {
        const char* name;
        bool releasesItself;  // else the first control advanced releases the other two
    };
    const Case cases[] = {
        {"the others", false},
        {"itself", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CAnimationTimer timer;
        CFakeTarget a(timer), b(timer), c(timer);
        CFakeTarget* targets[] = {&a, &b, &c};
        for (CFakeTarget* target : targets)
            ASSERT_TRUE(timer.Play(target));
        // Shared by all three callbacks, so only the first control reached acts and the test does
        // not depend on the order of the pass.
        bool fired = false;
        for (CFakeTarget* target : targets) {
            // target is captured by value because the loop variable changes; each callback must
            // know its own control.
            target->onAdvance = [&, target] {
                if (fired)
                    return;
                fired = true;
                if (test.releasesItself) {
                    target->Release();
                    return;
                }
                for (CFakeTarget* other : targets)
                    if (other != target)
                        other->Release();
            };
        }
        timer.OnTimer(timer.LastRun() + 100);
        int advanced = 0;
        for (CFakeTarget* target : targets)
            advanced += static_cast<int>(target->advances.size());
        if (test.releasesItself) {
            // The removed control has already been advanced, and its removal must not make the
            // pass skip the next: 3 advances, 2 left playing.
            EXPECT_EQ(advanced, 3) << "got " << advanced << " advances, expected every control's";
            EXPECT_EQ(timer.PlayingCount(), 2u);
            EXPECT_TRUE(timer.IsRunning());
        } else {
            EXPECT_EQ(advanced, 1) << "got " << advanced << " advances, expected only the first's";
            EXPECT_EQ(timer.PlayingCount(), 1u);
        }
        // Some of these are already out, so Remove has to accept a control that is not registered.
        for (CFakeTarget* target : targets)
            timer.Remove(target);
        EXPECT_FALSE(timer.IsRunning());
    }
}

TEST(AnimationTimerTest, StoppingEveryControlDuringAViewChangeEndsThePassWithTheTimerGone)
{
    CAnimationTimer timer;
    CFakeTarget a(timer), b(timer);
    CFakeTarget* targets[] = {&a, &b};
    for (CFakeTarget* target : targets) {
        ASSERT_TRUE(timer.Play(target));
        target->onAdvance = [&] {
            a.Release();
            b.Release();
        };
    }
    timer.OnTimer(timer.LastRun() + 100);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.LastRun(), 0u) << "got " << timer.LastRun() << ", expected 0 with the timer gone";
    // Whichever control comes first releases itself and the other, so one advance is all the pass
    // may deliver.
    EXPECT_EQ(a.advances.size() + b.advances.size(), 1u);
}

}  // namespace
