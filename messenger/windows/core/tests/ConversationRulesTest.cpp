/*
 * Checks the decisions behind a conversation window, most of them as tables of inputs and expected
 * results, without opening a window. Text limits and file paths are judged by bytes, because the
 * strings hold double-byte Chinese text. Some calls also change what they are given: the history
 * path clears its output on refusal, and the page buttons correct the view that the label is then
 * made from. The display's message list is the one object that keeps state from call to call,
 * moving its positions after each cut. The layout tests check coordinates worked out from the
 * window size and button widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConversationLayout.h"
#include "ConversationRules.h"

// The limit counts bytes, not characters, so 256 two-byte characters fill it exactly.
TEST(ConversationRules, AMessageOfAtMost512BytesFits)
{
    EXPECT_TRUE(FitsChatLimit(std::string(512, 'a')));
    EXPECT_FALSE(FitsChatLimit(std::string(513, 'a')));
    std::string chinese;
    // The escapes keep each character at two bytes however the source is saved. In UTF-8 it would
    // take three, and 256 of them would already be 768.
    for (int i = 0; i < 256; ++i)
        chinese += "\xC4\xE3";  // 你
    EXPECT_TRUE(FitsChatLimit(chinese));
    EXPECT_FALSE(FitsChatLimit(chinese + "\xC4\xE3")) << "257 Chinese characters are 514 bytes";
    EXPECT_EQ(SendKeyTable(true), 177u);
    EXPECT_EQ(SendKeyTable(false), 178u);
}

// Peer names come from outside and become a file name, so separators, drive colons, "..", control
// characters, a trailing dot and Windows device names in either case are refused. Double-byte
// names pass unchanged.
TEST(ConversationRules, HistoryFileOnlyForAnAccountThatIsOneFileName)
{
    struct Case
    {
        const char* peer;
        const char* path;  // nullptr: no history file
    };
    const Case cases[] = {
        {"vera", "C:\\bt\\custom\\uma\\chatlog\\vera.dat"},
        {"pelmo_system_info", "C:\\bt\\custom\\uma\\chatlog\\pelmo_system_info.dat"},
        {"\xB0\xA2\xCE\xDA", "C:\\bt\\custom\\uma\\chatlog\\\xB0\xA2\xCE\xDA.dat"},
        {"..\\..\\boot", nullptr},
        {"a/b", nullptr},
        {"c:x", nullptr},
        {"..", nullptr},
        {"con", nullptr},
        {"NUL", nullptr},
        {"com3", nullptr},
        {"a\x01", nullptr},
        {"", nullptr},
        {"x.", nullptr},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty path shows that a refused name clears the output instead of
        // leaving an old path in it.
        std::string path = "stale";
        const bool made = HistoryFilePath("C:\\bt", "uma", c.peer, path);
        EXPECT_EQ(made, c.path != nullptr) << "'" << c.peer << "'";
        EXPECT_EQ(path, c.path ? c.path : "") << "'" << c.peer << "'";
    }
    std::string path;
    EXPECT_FALSE(HistoryFilePath("C:\\bt", "..", "vera", path)) << "the own account names a folder too";
}

// Only a dot inside the file name counts, neither the one in "my.folder" nor a leading one as in
// ".profile". A trailing dot is reused, giving "log.txt" and not "log..txt". A path without a file
// name stays as it is.
TEST(ConversationRules, ExportKeepsTheChosenFileAndAddsTheExtensionOnlyWhenNoneWasTyped)
{
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"C:\\out\\log", "C:\\out\\log.txt"},
        {"C:\\out\\log.txt", "C:\\out\\log.txt"},
        {"C:\\out\\log.TXT", "C:\\out\\log.TXT"},
        {"C:\\out\\notes.log", "C:\\out\\notes.log"},
        {"C:\\out\\log.", "C:\\out\\log.txt"},
        {"C:\\my.folder\\log", "C:\\my.folder\\log.txt"},
        {"C:\\out\\.profile", "C:\\out\\.profile.txt"},
        {"log", "log.txt"},
        // 記 ends in the byte '\': the name is still 記錄 and has no extension.
        {"C:\\out\\\xD3\x5C\xC2\xBC", "C:\\out\\\xD3\x5C\xC2\xBC.txt"},
        {"C:\\out\\\xD3\x5C.a", "C:\\out\\\xD3\x5C.a"},
        {"C:\\out\\", "C:\\out\\"},
    };
    // In the double-byte ".a" case, taking the byte 0x5C for a separator would leave ".a" as the
    // whole name. That reads as a name without extension and would wrongly gain ".txt".
    for (const auto& c : cases)
        EXPECT_EQ(ExportFilePath(c.chosen, "txt"), c.written) << c.chosen;
}

// First and previous need a current page above 1, next and last a current page below the total.
// With 4 pages and text, a current page of 0 is raised to 1; with no pages the current page stays,
// even at "3/0".
TEST(ConversationRules, PageButtonsFollowThePageShownAndTheText)
{
    struct Case
    {
        int current, total;
        bool hasText;
        int shown;
        bool first, previous, next, last;
        const char* label;
    };
    const Case cases[] = {
        {0, 0, false, 0, false, false, false, false, "0/0"}, {3, 0, false, 3, true, true, false, false, "3/0"},
        {0, 4, true, 1, false, false, true, true, "1/4"},    {1, 4, true, 1, false, false, true, true, "1/4"},
        {2, 4, true, 2, true, true, true, true, "2/4"},      {4, 4, true, 4, true, true, false, false, "4/4"},
        {1, 1, true, 1, false, false, false, false, "1/1"},
    };
    for (const Case& c : cases) {
        // The view is corrected in place, so the label has to be made after this call.
        tagPageView view{c.current, c.total};
        const tagPageButtons buttons = UpdatePageButtons(view, c.hasText);
        EXPECT_EQ(view.current, c.shown) << c.label;
        EXPECT_EQ(buttons.first, c.first) << c.label;
        EXPECT_EQ(buttons.previous, c.previous) << c.label;
        EXPECT_EQ(buttons.next, c.next) << c.label;
        EXPECT_EQ(buttons.last, c.last) << c.label;
        EXPECT_EQ(PageLabel(view), c.label);
    }
}

// A page turns only when the text is already at the edge in the direction of the scroll. Page 2 of
// 4 goes forward to 3 from the bottom but stays at 2 elsewhere, and the first and last pages never
// turn past the ends.
TEST(ConversationRules, ScrollingPastAPagesEdgeTurnsThePage)
{
    const struct
    {
        int current, total;
        ScrollRequest request;
        bool atTop, atBottom;
        int page;
    } cases[] = {
        {2, 4, SCROLL_FORWARD, false, true, 3},  {2, 4, SCROLL_FORWARD, false, false, 2},
        {4, 4, SCROLL_FORWARD, false, true, 4},  {2, 4, SCROLL_BACK, true, false, 1},
        {2, 4, SCROLL_BACK, false, true, 2},     {1, 4, SCROLL_BACK, true, true, 1},
        {2, 4, SCROLL_ELSEWHERE, true, true, 2}, {1, 1, SCROLL_FORWARD, true, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageAfterScroll({c.current, c.total}, c.request, c.atTop, c.atBottom), c.page)
            << c.current << "/" << c.total << " request " << c.request;
}

// Up to 4 messages may stay; a fifth brings the count down to 2 in one cut, so that not every new
// message causes one. The cut runs from the oldest start to the start of the first message kept,
// leaving any text before position 100 alone.
TEST(ConversationRules, TheDisplayLetsItsOldestMessagesGoInOneCut)
{
    CDisplayMessages display(4, 2);
    const long starts[] = {100, 130, 170, 200};
    for (long start : starts)
        display.Started(start);
    long from = -1, to = -1;
    EXPECT_FALSE(display.Trim(from, to)) << "four may stay";
    display.Started(260);
    ASSERT_TRUE(display.Trim(from, to));
    EXPECT_EQ(from, 100);
    EXPECT_EQ(to, 200) << "three go, two stay";
    EXPECT_EQ(display.Count(), 2u);
    // The two left moved back by the 100 characters cut, to 100 and 160.
    display.Started(190);
    // New starts are measured in the text after the cut. The list is now 100, 160, 190, 220 and
    // 250, so the next cut ends at 220.
    display.Started(220);
    display.Started(250);
    ASSERT_TRUE(display.Trim(from, to));
    EXPECT_EQ(from, 100);
    EXPECT_EQ(to, 220);
}

// The pane is placed from the bottom up: its bottom is at 354 and it is 86 high, so its top is
// 268. The display fills the space between the header's bottom at 67 and that line.
TEST(ConversationLayout, PlacesThePaneTheDisplayTheButtonsAndTheAvatars)
{
    const tagConversationButtons buttons{20, 21, 22, 23, 16, 60, 61};
    tagConversationLayout layout = ComputeConversationLayout(500, 400, 86, buttons);
    EXPECT_EQ(layout.header.bottom, 67);
    EXPECT_EQ(layout.header.right, 500);
    EXPECT_EQ(layout.pane.left, 11);
    EXPECT_EQ(layout.pane.right, 367);
    EXPECT_EQ(layout.pane.bottom, 354);
    EXPECT_EQ(layout.pane.top, 268);
    EXPECT_EQ(layout.display.top, 67);
    EXPECT_EQ(layout.display.bottom, 268);
    EXPECT_EQ(layout.display.left, 11);
    EXPECT_EQ(layout.display.right, 367);
    EXPECT_EQ(layout.closeX, 473);
    EXPECT_EQ(layout.restoreX, 448);
    EXPECT_EQ(layout.maximiseX, 447);
    EXPECT_EQ(layout.minimiseX, 421);
    EXPECT_EQ(layout.buttonsTop, 4);
    EXPECT_EQ(layout.bottomButtonsTop, 367);
    EXPECT_EQ(layout.sendKeyX, 348);
    EXPECT_EQ(layout.sendX, 278);
    EXPECT_EQ(layout.closeBottomX, 207);
    EXPECT_EQ(layout.peerAvatar.left, 384);
    EXPECT_EQ(layout.peerAvatar.top, 71);
    EXPECT_EQ(layout.peerAvatar.Width(), 100);
    EXPECT_EQ(layout.ownAvatar.top, 272);
    EXPECT_EQ(layout.ownAvatar.Height(), 100);

    // A pane without height takes 90; a pane taller than the window allows is cut to H - 143.
    EXPECT_EQ(ComputeConversationLayout(500, 400, 0, buttons).pane.top, 264);
    // The height 300 is cut to 400 - 143 = 257, so the top is 354 - 257 = 97. That leaves the
    // display 30 units below the header.
    EXPECT_EQ(ComputeConversationLayout(500, 400, 300, buttons).pane.top, 97);
    EXPECT_EQ(ComputeConversationLayout(500, 400, 300, buttons).display.bottom, 97);

    // 356 by 86 is the pane's size from above, 367 - 11 wide. The input starts below the top 30
    // units and gets the remaining 56.
    const tagPaneLayout pane = ComputePaneLayout(356, 86, 30, 24, 25);
    EXPECT_EQ(pane.input.top, 30);
    EXPECT_EQ(pane.input.Height(), 56);
    EXPECT_EQ(pane.input.Width(), 356);
    EXPECT_EQ(pane.faceX, 34);
    EXPECT_EQ(pane.historyX, 69);
    EXPECT_EQ(TopAbove(300, 200), 100);
    // 100 - 200 would be negative, so the top stops at 0.
    EXPECT_EQ(TopAbove(100, 200), 0);
}
