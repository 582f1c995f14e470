/*
 * Supplies the wording of a notice, its place on the screen and its movement. Notices stack
 * upwards from the bottom right of the work area in slots of kNoticeRisen each. CNoticeSlide runs
 * through rising, up, sinking and closed, with one timer for each of the first three; every step
 * asks for the work area again, so a change to it is followed while the notice moves.
 */
#include "NoticeSlide.h"

#include <algorithm>

const char kNoticeOnline[] = "好友上线";
const char kNoticeOffline[] = "好友下线";
const char kNoticeRequest[] = "请求消息";
const char kNoticeRefusal[] = "拒绝消息";

namespace {

// A name longer than this many bytes goes on a line of its own.
const size_t kShortName = 6;

}  // namespace

std::vector<tagNoticeLine> NoticeLines(const std::string& kind, const std::string& name)
{
    if (kind == kNoticeRequest)
        return {{name, 10}, {"请求您加为好友", 40}};
    if (kind == kNoticeRefusal)
        return {{name, 10}, {"拒绝您加为好友", 40}};
    const char* happened = kind == kNoticeOnline ? "上线了" : kind == kNoticeOffline ? "下线了" : nullptr;
    if (!happened)
        return {};
    const std::string friendName = "您的好友:" + name;
    // A name of 6 bytes shares one line with the event; one of 7 bytes gets two lines.
    if (name.size() > kShortName)
        return {{friendName, 10}, {happened, 40}};
    return {{friendName + " " + happened, 20}};
}

// At least one slot exists even in a very low work area, so FreeNoticeSlot always has a counter to
// choose.
int NoticeSlotCount(const tagWorkArea& work) { return std::max(1, (work.bottom - work.top) / kNoticeRisen); }

int FreeNoticeSlot(const std::vector<int>& taken, const tagWorkArea& work)
{
    const int slots = NoticeSlotCount(work);
    std::vector<int> holders(static_cast<size_t>(slots), 0);
    for (int slot : taken) {
        if (slot >= 0 && slot < slots)
            ++holders[static_cast<size_t>(slot)];
    }
    // The least used slot wins, and the lowest among equals: with three slots, {0, 1} gives 2 and
    // {0, 1, 2, 0} gives 1.
    return static_cast<int>(std::min_element(holders.begin(), holders.end()) - holders.begin());
}

tagNoticePlace PlaceNotice(const tagWorkArea& work, int slot, int shown)
{
    // A slot can fall out of range when the work area shrinks; the notice then moves to the bottom
    // slot.
    if (slot < 0 || slot >= NoticeSlotCount(work))
        slot = 0;
    const int risen = std::clamp(shown, 0, kNoticeRisen);
    const int bottom = work.bottom - slot * kNoticeRisen;
    tagNoticePlace place;
    place.width = std::min(kNoticeWidth, std::max(work.right - work.left, 0));
    place.x = std::max(work.right - kNoticeWidth, work.left);
    // The part not yet risen stays below the slot's bottom, out of the window.
    place.y = std::max(bottom - risen, work.top);
    place.height = std::max(std::min({risen, kNoticeHeight, bottom - place.y}), 0);
    return place;
}

void CNoticeSlide::Start()
{
    m_phase = NOTICE_RISING;
    m_window.StartTimer(kNoticeRiseTimer, kNoticeStepMs);
}

void CNoticeSlide::OnTimer(unsigned id)
{
    // The phase is tested along with the id, so a late rise or sink tick from a stopped timer does
    // nothing.
    if (id == kNoticeRiseTimer && m_phase == NOTICE_RISING)
        Rise();
    else if (id == kNoticeStayTimer && m_phase == NOTICE_UP)
        StayOver();
    else if (id == kNoticeSinkTimer && m_phase == NOTICE_SINKING)
        Sink();
}

void CNoticeSlide::Rise()
{
    // The test comes before the step, so m_shown can end beyond kNoticeHeight; PlaceNotice limits
    // what is drawn from it.
    if (m_shown > kNoticeHeight) {
        m_window.StopTimer(kNoticeRiseTimer);
        m_phase = NOTICE_UP;
        m_window.StartTimer(kNoticeStayTimer, kNoticeStayMs);
        return;
    }
    m_shown += kNoticeStep;
    m_window.Place(PlaceNotice(m_window.WorkArea(), m_slot, m_shown));
}

void CNoticeSlide::StayOver()
{
    m_window.StopTimer(kNoticeStayTimer);
    // A friend request waits for its click.
    if (IsRequest())
        return;
    m_phase = NOTICE_SINKING;
    m_window.StartTimer(kNoticeSinkTimer, kNoticeStepMs);
}

void CNoticeSlide::Sink()
{
    if (m_shown < 0) {
        m_window.StopTimer(kNoticeSinkTimer);
        // Set before the window calls, so that no further tick matches a branch. NotifyClosed
        // still uses m_window afterwards, so CloseWindow must not destroy that object.
        m_phase = NOTICE_CLOSED;
        m_window.CloseWindow();
        m_window.NotifyClosed();
        return;
    }
    m_shown -= kNoticeStep;
    m_window.Place(PlaceNotice(m_window.WorkArea(), m_slot, m_shown));
}
