// What a conversation decides without its windows: the limit of a message, the keys that send it,
// the history file of a contact and the file an export writes, the history viewer's page buttons,
// and how many of this session's messages the display keeps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// A message is at most 512 bytes before its closing line break (a Chinese character counts two).
const size_t kMaxChatBytes = 512;
inline bool FitsChatLimit(const std::string& text) { return text.size() <= kMaxChatBytes; }

// The input pane's accelerator tables: Enter sends, or Ctrl+Enter sends; Alt+S sends and Alt+C
// closes in both.
const unsigned kSendOnEnterKeys = 177;
const unsigned kSendOnCtrlEnterKeys = 178;
inline unsigned SendKeyTable(bool sendOnEnter) { return sendOnEnter ? kSendOnEnterKeys : kSendOnCtrlEnterKeys; }

// "<program folder>\custom\<own account>\chatlog\<peer account>.dat". False, and no path, when the
// peer's account is not one safe file name (IsSafeAccountName): such a conversation keeps no
// history file.
bool HistoryFilePath(const std::string& programFolder, const std::string& ownAccount, const std::string& peerAccount,
                     std::string& path);

// The file an export writes: the path chosen, with "." and the default extension added when the
// file's name has none. GBK-aware (a trail byte may be '\').
std::string ExportFilePath(const std::string& chosen, const std::string& extension);

// The history viewer's page indicator: the page shown and the number of pages ("%d/%d").
struct tagPageView
{
    int current = 0;
    int total = 0;
};

struct tagPageButtons
{
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
};

// The four buttons for the page shown, bringing `current` into range first: with no text the
// pages are 0 of 0; with text the first page is 1.
tagPageButtons UpdatePageButtons(tagPageView& view, bool hasText);
std::string PageLabel(const tagPageView& view);

// A scroll of the shown page that goes past its top or bottom turns the page: the page it goes
// to, or the current one.
enum ScrollRequest
{
    SCROLL_BACK,     // towards the top: a line or a page up, the wheel turned away
    SCROLL_FORWARD,  // towards the bottom
    SCROLL_ELSEWHERE,
};
int PageAfterScroll(const tagPageView& view, ScrollRequest request, bool atTop, bool atBottom);

// The display shows this session's messages: once it holds more than `most`, the oldest go so that
// `keep` remain (the whole conversation stays in the history viewer). Each message is known by
// the character position where it starts.
class CDisplayMessages
{
public:
    CDisplayMessages(size_t most, size_t keep) : m_most(most), m_keep(keep < most ? keep : most) {}

    void Started(long position) { m_starts.push_back(position); }
    // When there are too many: the range [from, to) to cut out, the first messages going; the
    // positions of the others move back by its length.
    bool Trim(long& from, long& to);
    size_t Count() const { return m_starts.size(); }
    void Clear() { m_starts.clear(); }

private:
    size_t m_most;
    size_t m_keep;
    std::deque<long> m_starts;
};
