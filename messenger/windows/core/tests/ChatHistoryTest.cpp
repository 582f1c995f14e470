#include <gtest/gtest.h>

#include <string>

#include "ChatHistory.h"

namespace {

tagRichFormat Format(uint32_t colour)
{
    tagRichFormat format;
    format.mask = 0xE800000F;
    format.height = 200;
    format.colour = colour;
    format.charSet = 136;
    format.face = "SimSun";
    return format;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The text of a page's runs, pictures as "[n]".
std::string PageText(const tagRichDocument& page)
{
    std::string text;
    for (const tagRichRun& run : page.runs) {
        if (run.kind == tagRichRun::Picture)
            text += "[" + std::to_string(run.picture) + "]";
        else
            text += Narrow(run.text);
    }
    return text;
}

// A history of `messages` messages of a header line and a text line each.
void AddMessages(CChatHistory& history, int messages, int first = 1)
{
    for (int i = first; i < first + messages; ++i) {
        history.Append(Wide("ann  (2010-02-02 13:15:19)\n"), Format(0x408000));
        history.AppendTranslated(Wide("m" + std::to_string(i) + " <005>\n"), Format(0), 30);
    }
}

}  // namespace

TEST(ChatHistory, KeepsTextAndTagPicturesInTheirFormatsAndGivesThemBackAsText)
{
    CChatHistory history;
    EXPECT_TRUE(history.Empty());
    EXPECT_EQ(history.PageCount(), 0);
    history.Append(Wide("ann  (2010-02-02 13:15:19)\r\n"), Format(0x408000));
    history.AppendTranslated(Wide("hi<001><031>x<030>\n"), Format(0), 30);
    EXPECT_FALSE(history.Empty());

    const tagRichDocument& document = history.Document();
    ASSERT_EQ(document.formats.size(), 2u);
    EXPECT_EQ(document.formats[0].colour, 0x408000u);
    // Header, "hi", picture 1, "<031>x" (beyond the count stays text), picture 30, the break.
    ASSERT_EQ(document.runs.size(), 6u);
    EXPECT_EQ(Narrow(document.runs[0].text), "ann  (2010-02-02 13:15:19)\r");
    EXPECT_EQ(document.runs[1].format, 1);
    EXPECT_EQ(Narrow(document.runs[1].text), "hi");
    EXPECT_EQ(document.runs[2].kind, tagRichRun::Picture);
    EXPECT_EQ(document.runs[2].picture, 1);
    EXPECT_EQ(Narrow(document.runs[3].text), "<031>x");
    EXPECT_EQ(document.runs[4].picture, 30);
    EXPECT_EQ(Narrow(document.runs[5].text), "\r");

    EXPECT_EQ(Narrow(history.Text(true)), "ann  (2010-02-02 13:15:19)\r\nhi<001><031>x<030>\r\n");
    EXPECT_EQ(Narrow(history.Text(false)), "ann  (2010-02-02 13:15:19)\r\nhi<031>x\r\n");
    EXPECT_EQ(history.LineCount(), 2);

    // Text in the last run's format joins it; a NUL is dropped.
    history.Append(std::u16string(u"a\0b", 3), Format(0));
    EXPECT_EQ(document.runs.size(), 6u);
    EXPECT_EQ(Narrow(document.runs.back().text), "\rab");
}

TEST(ChatHistory, SavesTheFileItLoadsAndTakesTheWholeRunsOfADamagedOne)
{
    CChatHistory history;
    AddMessages(history, 3);
    const std::vector<uint8_t> bytes = history.Save();

    CChatHistory loaded;
    ASSERT_TRUE(loaded.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded.Document().runs, history.Document().runs);
    EXPECT_EQ(loaded.Document().formats, history.Document().formats);
    EXPECT_EQ(loaded.Save(), bytes);
    EXPECT_EQ(loaded.LineCount(), 6);

    // Cut inside the last run: the runs before it stay, and the history goes on from there.
    CChatHistory damaged;
    EXPECT_FALSE(damaged.Load(bytes.data(), bytes.size() - 4));
    EXPECT_EQ(damaged.Document().runs.size(), history.Document().runs.size() - 1);
    AddMessages(damaged, 1, 9);
    EXPECT_NE(Narrow(damaged.Text(true)).find("m9 <005>"), std::string::npos);

    // A foreign file, and no file at all, give an empty history.
    const uint8_t foreign[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    EXPECT_FALSE(damaged.Load(foreign, sizeof foreign));
    EXPECT_TRUE(damaged.Empty());
    EXPECT_FALSE(damaged.Load(nullptr, 0));
    EXPECT_TRUE(damaged.Empty());
}

TEST(ChatHistory, PagesHoldWholeLinesUpToTheirRows)
{
    CChatHistory history;
    history.SetShape({4, 100});
    AddMessages(history, 7);  // 14 lines of one row each: pages of 4, 4, 4 and 2 lines
    ASSERT_EQ(history.LineCount(), 14);
    EXPECT_EQ(history.PageCount(), 4);
    EXPECT_EQ(PageText(history.Page(1)), "ann  (2010-02-02 13:15:19)\rm1 [5]\rann  (2010-02-02 13:15:19)\rm2 [5]\r");
    EXPECT_EQ(PageText(history.Page(4)), "ann  (2010-02-02 13:15:19)\rm7 [5]\r");
    // Rows of 10 units: the 26-unit header takes three rows, so each message fills a page.
    history.SetShape({4, 10});
    EXPECT_EQ(history.PageCount(), 7);
    EXPECT_EQ(PageText(history.Page(3)), "ann  (2010-02-02 13:15:19)\rm3 [5]\r");
}

TEST(ChatHistory, PagesSplitRunsAtLineStartsAndCoverEveryRunOnce)
{
    CChatHistory history;
    history.SetShape({3, 100});
    // One run of five lines, then a picture line, then a line without its break.
    history.Append(Wide("a\nb\nc\nd\ne\n"), Format(0));
    history.AppendTranslated(Wide("<002>\nlast"), Format(0xFF), 30);
    ASSERT_EQ(history.LineCount(), 7);
    ASSERT_EQ(history.PageCount(), 3);
    const struct
    {
        int page;
        const char* text;
    } pages[] = {
        {1, "a\rb\rc\r"}, {2, "d\re\r[2]\r"}, {3, "last"}, {0, ""}, {4, ""},
    };
    std::string all;
    for (const auto& page : pages) {
        const tagRichDocument part = history.Page(page.page);
        EXPECT_EQ(PageText(part), page.text) << "page " << page.page;
        all += PageText(part);
        if (page.page >= 1 && page.page <= 3) {
            EXPECT_EQ(part.formats, history.Document().formats) << "every format goes with a page";
        }
    }
    EXPECT_EQ(all, "a\rb\rc\rd\re\r[2]\rlast");

    // The last line grows in place; a long line takes the rows it wraps to.
    history.Append(Wide(" line\n"), Format(0xFF));
    EXPECT_EQ(history.LineCount(), 7);
    EXPECT_EQ(PageText(history.Page(3)), "last line\r");
    history.Append(Wide(std::string(250, 'x') + "\n"), Format(0));
    EXPECT_EQ(history.PageCount(), 4) << "a line of three rows does not fit after another";
    history.Append(Wide(std::string(400, 'y') + "\n"), Format(0));
    EXPECT_EQ(history.PageCount(), 5) << "a line longer than a page takes a page of its own";
    EXPECT_EQ(PageText(history.Page(5)), std::string(400, 'y') + "\r");
}

TEST(ChatHistory, ChineseTextAndPicturesCountWiderThanLatinText)
{
    CChatHistory history;
    history.SetShape({1, 10});
    // 5 Chinese characters: 10 units, one row. 6: two rows. 3 pictures and one letter: 10 units.
    history.Append(u"\u4F60\u597D\u4F60\u597D\u4F60\n", Format(0));
    history.Append(u"\u4F60\u597D\u4F60\u597D\u4F60\u597D\n", Format(0));
    history.AppendTranslated(Wide("<001><002><003>a\n"), Format(0), 30);
    EXPECT_EQ(history.PageCount(), 3);
    history.SetShape({2, 10});
    EXPECT_EQ(history.PageCount(), 3) << "the second line's two rows fill a page of two";
    EXPECT_EQ(PageText(history.Page(3)), "[1][2][3]a\r");
}

TEST(ChatHistory, ClearedItIsEmptyAndAppendsAnew)
{
    CChatHistory history;
    AddMessages(history, 2);
    history.Clear();
    EXPECT_TRUE(history.Empty());
    EXPECT_EQ(history.PageCount(), 0);
    EXPECT_EQ(history.LineCount(), 0);
    EXPECT_TRUE(history.Text(true).empty());
    AddMessages(history, 1, 5);
    EXPECT_EQ(history.PageCount(), 1);
    EXPECT_EQ(Narrow(history.Text(true)), "ann  (2010-02-02 13:15:19)\r\nm5 <005>\r\n");
}
