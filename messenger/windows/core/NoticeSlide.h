// What a sliding notice shows and how it moves, without its window: the kinds and their lines,
// its place in the work area (stacked above the notices already up), and the three timers that
// raise it, keep it up and let it sink until it closes itself. UI thread only.
#pragma once
#include <string>
#include <vector>

extern const char kNoticeOnline[];   // "好友上线"
extern const char kNoticeOffline[];  // "好友下线"
extern const char kNoticeRequest[];  // "请求消息": stays up until it is clicked
extern const char kNoticeRefusal[];  // "拒绝消息"

const int kNoticeWidth = 181;
const int kNoticeHeight = 116;
const int kNoticeStep = 3;
// Risen fully, a notice stands this high (the last step passes its height by one).
const int kNoticeRisen = 117;

const unsigned kNoticeRiseTimer = 10;
const unsigned kNoticeSinkTimer = 11;
const unsigned kNoticeStayTimer = 12;
const unsigned kNoticeStepMs = 5;
const unsigned kNoticeStayMs = 5000;

struct tagNoticeLine
{
    std::string text;
    int top;  // the line is centred between this and the notice's bottom
};

// Up to two lines under the kind: the name and what happened.
std::vector<tagNoticeLine> NoticeLines(const std::string& kind, const std::string& name);

struct tagWorkArea
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct tagNoticePlace
{
    int x = 0, y = 0, width = 0, height = 0;
};

// How many notices stand one above the other in the work area (at least one).
int NoticeSlotCount(const tagWorkArea& work);
// The lowest slot that none of the notices up holds; when every slot is held, the one held the
// fewest times, so notices share a place only when the work area is full.
int FreeNoticeSlot(const std::vector<int>& taken, const tagWorkArea& work);
// The window of a notice risen `shown` pixels in its slot: at the work area's right edge, its
// bottom on the slot's bottom, never outside the work area and never of a negative height.
tagNoticePlace PlaceNotice(const tagWorkArea& work, int slot, int shown);

// What the motion needs of the notice's window.
class INoticeWindow
{
public:
    virtual void StartTimer(unsigned id, unsigned milliseconds) = 0;
    virtual void StopTimer(unsigned id) = 0;
    // The work area of the screen the notice appears on, read at every step.
    virtual tagWorkArea WorkArea() = 0;
    // Moves and sizes the window, and repaints it.
    virtual void Place(const tagNoticePlace& place) = 0;
    // WM_CLOSE to the notice itself, which destroys its window.
    virtual void CloseWindow() = 0;
    // WM_NOTICE_CLOSED to the owner, which then deletes the notice.
    virtual void NotifyClosed() = 0;

protected:
    ~INoticeWindow() = default;
};

class CNoticeSlide
{
public:
    enum Phase
    {
        NOTICE_NEW,
        NOTICE_RISING,
        NOTICE_UP,
        NOTICE_SINKING,
        NOTICE_CLOSED
    };

    explicit CNoticeSlide(INoticeWindow& window) : m_window(window) {}

    void SetKind(const std::string& kind) { m_kind = kind; }
    void SetSlot(int slot) { m_slot = slot; }
    int Slot() const { return m_slot; }
    bool IsRequest() const { return m_kind == kNoticeRequest; }
    int Shown() const { return m_shown; }
    Phase GetPhase() const { return m_phase; }

    // Starts rising.
    void Start();
    void OnTimer(unsigned id);
    // A click ends any phase: the timers go with the window.
    void Closed() { m_phase = NOTICE_CLOSED; }

private:
    void Rise();
    void StayOver();
    void Sink();

    INoticeWindow& m_window;
    std::string m_kind;
    int m_slot = 0;
    int m_shown = 0;
    Phase m_phase = NOTICE_NEW;
};
