/*
 * Holds a conversation's decisions on file paths, history pages and the trimming of old messages.
 * The path functions work on bytes and keep no state. The page functions share the caller's
 * tagPageView: UpdatePageButtons corrects its current page, which PageLabel and PageAfterScroll
 * then take as it is. CDisplayMessages tracks start positions only, so its caller must cut the
 * text itself.
 */
#include "ConversationRules.h"

#include <cstdio>

#include "StartupArgs.h"

namespace {

bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

bool HistoryFilePath(const std::string& programFolder, const std::string& ownAccount, const std::string& peerAccount,
                     std::string& path)
{
    path.clear();
    if (!IsSafeAccountName(peerAccount) || !IsSafeAccountName(ownAccount))
        return false;
    path = programFolder + "\\custom\\" + ownAccount + "\\chatlog\\" + peerAccount + ".dat";
    return true;
}

std::string ExportFilePath(const std::string& chosen, const std::string& extension)
{
    // The name starts after the last separator; a dot in it after its first byte is an extension.
    size_t nameStart = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(chosen[i]);
        // A lead byte takes its trail byte with it, because a trail byte of 0x5C would otherwise
        // pass for a separator and move the name's start.
        if (IsGbkLeadByte(c) && i + 1 < chosen.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':')
            nameStart = i + 1;
    }
    bool hasExtension = false;
    for (size_t i = nameStart; i < chosen.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(chosen[i]);
        if (IsGbkLeadByte(c) && i + 1 < chosen.size()) {
            ++i;
            continue;
        }
        // Dots in folders, a leading dot and a closing dot do not count: "C:\a.b\log" and "log."
        // both still get the extension.
        if (c == '.' && i > nameStart && i + 1 < chosen.size())
            hasExtension = true;
    }
    if (hasExtension || chosen.size() == nameStart)
        return chosen;
    const bool endsInDot = chosen.back() == '.';
    return chosen + (endsInDot ? "" : ".") + extension;
}

tagPageButtons UpdatePageButtons(tagPageView& view, bool hasText)
{
    tagPageButtons buttons;
    const int first = hasText ? 1 : 0;
    if (view.current > first) {
        buttons.first = buttons.previous = true;
    } else {
        // This writes to the caller's view, so call it before PageLabel.
        view.current = first;
    }
    buttons.next = buttons.last = view.current < view.total;
    return buttons;
}

std::string PageLabel(const tagPageView& view)
{
    char label[32];
    std::snprintf(label, sizeof label, "%d/%d", view.current, view.total);
    return label;
}

int PageAfterScroll(const tagPageView& view, ScrollRequest request, bool atTop, bool atBottom)
{
    if (request == SCROLL_FORWARD && atBottom && view.current < view.total)
        return view.current + 1;
    if (request == SCROLL_BACK && atTop && view.current > 1)
        return view.current - 1;
    return view.current;
}

bool CDisplayMessages::Trim(long& from, long& to)
{
    if (m_starts.size() <= m_most)
        return false;
    // With most 3, keep 2 and starts 0, 10, 25, 40, two go: the range is [0, 25) and the remaining
    // starts become 0 and 15. The constructor holds m_keep to at most m_most, so the subtraction
    // cannot wrap.
    const size_t going = m_starts.size() - m_keep;
    from = m_starts.front();
    to = m_starts[going];
    m_starts.erase(m_starts.begin(), m_starts.begin() + static_cast<std::ptrdiff_t>(going));
    for (long& start : m_starts)
        start -= to - from;
    return true;
}
