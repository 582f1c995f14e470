// Picture tags in GBK text and the conversation file of the skinned rich edit: tables of cases,
// every truncation of a saved file, lying counts and random bytes (under the sanitizers).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "PictureTags.h"
#include "RichMessageFile.h"

namespace {

// Each row gives a text and the tags expected in it as pairs of offset and number, with 30 as the
// highest number of the folder. Offsets count UTF-16 units, not GBK bytes: after one Chinese
// character the tag starts at 1. A tag is five units long, so the second of two side by side
// starts at 5.
TEST(PictureTags, FindsTheFoldersTagsAndNothingElse)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        std::vector<std::pair<size_t, int>> tags;
    } cases[] = {
        {"one tag", u"a<001>b", {{1, 1}}},
        {"the last tag of the folder", u"<030>", {{0, 30}}},
        {"beyond the folder", u"<031><000><999>", {}},
        {"two digits", u"<01>", {}},
        {"four digits", u"<0011>", {}},
        {"letters", u"<0a1>", {}},
        {"side by side", u"<001><002>", {{0, 1}, {5, 2}}},
        {"inside brackets", u"<<005>>", {{1, 5}}},
        {"between Chinese characters", u"\u4f60<012>\u597d", {{1, 12}}},
        {"full-width digits are no digits", u"<\uff10\uff10\uff11>", {}},
        {"cut at the end", u"ab<00", {}},
        {"empty", u"", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::vector<tagPictureTag> tags = FindPictureTags(test.text, 30);
        // The count is asserted first because the loop indexes the expected list by positions of
        // the found one.
        ASSERT_EQ(tags.size(), test.tags.size()) << "got " << tags.size() << " tags, expected " << test.tags.size();
        for (size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i].offset, test.tags[i].first);
            EXPECT_EQ(tags[i].number, test.tags[i].second);
        }
    }
}

// Numbers 0 and 1000 do not fit the tag form and give an empty text. The way back wants the whole
// string to be one tag within the folder, so a trailing space, missing brackets or 31 out of 30
// give 0.
TEST(PictureTags, TextAndNumberOfATag)
{
    EXPECT_EQ(PictureTagText(1), "<001>");
    EXPECT_EQ(PictureTagText(30), "<030>");
    EXPECT_EQ(PictureTagText(0), "");
    EXPECT_EQ(PictureTagText(1000), "");
    EXPECT_EQ(PictureTagNumber("<030>", 30), 30);
    EXPECT_EQ(PictureTagNumber("<031>", 30), 0);
    EXPECT_EQ(PictureTagNumber("<030> ", 30), 0);
    EXPECT_EQ(PictureTagNumber("030", 30), 0);
}

// Five runs that cover text, picture and bitmap, with two formats defined. The tests below compare
// against these runs in order, and the table of bad files has the count of five written into its
// rows, so a run added here changes those rows too.
tagRichDocument SampleDocument()
{
    tagRichDocument document;
    tagRichFormat green;
    green.mask = 0xE8000000u | 0xF;
    green.colour = 0x408000;
    green.height = 200;
    green.face = "\xcb\xce\xcc\xe5";
    green.charSet = 134;
    tagRichFormat bold = green;
    bold.effects = 1;
    bold.colour = 0xFE0000;
    bold.height = 300;
    bold.offset = -40;
    // With its terminator this fills the 32 characters of a Windows face name, the longest one
    // possible.
    bold.face = std::string(31, 'F');
    document.formats = {green, bold};
    tagRichRun header;
    header.text = u"ann  (2010-02-02 13:15:19)\r";
    tagRichRun text;
    text.format = 1;
    text.text = u"\u4f60\u597d ";
    tagRichRun picture;
    picture.kind = tagRichRun::Picture;
    picture.format = 1;
    picture.picture = 7;
    tagRichRun bitmap;
    bitmap.kind = tagRichRun::Bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    // Three by two pixels, so six values.
    bitmap.pixels = {1, 2, 3, 4, 5, 0xFFFFFF};
    document.runs = {header, text, picture, bitmap, text};
    return document;
}

// Reads the first size bytes from a heap block of just that length, so that the sanitizers catch a
// read past the cut, which the longer vector would hide. For size 0 one byte is allocated and
// nothing is copied.
bool Read(const std::vector<uint8_t>& file, size_t size, tagRichDocument& document)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), file.data(), size);
    return ReadRichDocument(copy.get(), size, document);
}

TEST(RichMessageFile, ASavedDocumentReadsBackUnchanged)
{
    const tagRichDocument document = SampleDocument();
    const std::vector<uint8_t> file = WriteRichDocument(document);
    tagRichDocument read;
    ASSERT_TRUE(Read(file, file.size(), read));
    EXPECT_TRUE(read.formats == document.formats);
    EXPECT_TRUE(read.runs == document.runs);
    tagRichDocument empty;
    const std::vector<uint8_t> nothing = WriteRichDocument(empty);
    // The document still holds the sample's runs here, so an empty result also shows that reading
    // drops the old content.
    EXPECT_TRUE(Read(nothing, nothing.size(), read));
    EXPECT_TRUE(read.runs.empty());
}

// A cut file is reported as failed, yet the runs that were complete before the cut are delivered.
// Their number may not fall as the prefix grows, and each must equal the run at the same place in
// the original.
TEST(RichMessageFile, EveryTruncationKeepsTheWholeRunsBeforeTheCut)
{
    const tagRichDocument document = SampleDocument();
    const std::vector<uint8_t> file = WriteRichDocument(document);
    size_t previous = 0;
    for (size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE("length " + std::to_string(size));
        tagRichDocument read;
        EXPECT_FALSE(Read(file, size, read)) << "a cut file reads as whole";
        ASSERT_LE(read.runs.size(), document.runs.size());
        EXPECT_GE(read.runs.size(), previous);
        previous = read.runs.size();
        for (size_t i = 0; i < read.runs.size(); ++i)
            EXPECT_TRUE(read.runs[i] == document.runs[i]) << "run " << i << " differs";
    }
    // The longest prefix lacks just the last byte, so by then all five runs must have been read.
    EXPECT_EQ(previous, document.runs.size()) << "only the end marker was missing";
}

TEST(RichMessageFile, LyingAndForeignFilesStopAtTheFirstBadRecord)
{
    const std::vector<uint8_t> good = WriteRichDocument(SampleDocument());
    // Puts a bad record behind good ones: the end marker is taken off the sample file and the tail
    // goes in its place. An expected count of 5 therefore means that the good runs were kept and
    // the bad record added none.
    auto withTail = [&](std::vector<uint8_t> tail) {
        std::vector<uint8_t> file(good.begin(), good.end() - 1);  // without 'E'
        file.insert(file.end(), tail.begin(), tail.end());
        return file;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
        size_t runs;
    } cases[] = {
        {"a foreign file", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'E'}, 0},
        {"another version", {'C', 'S', 'R', 'E', 2, 0, 0, 0, 'E'}, 0},
        {"a text longer than the file", withTail({'T', 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 'E'}), 5},
        {"a run of a format not defined", withTail({'P', 9, 0, 1, 0, 'E'}), 5},
        {"a picture without a number", withTail({'P', 0, 0, 0, 0, 'E'}), 5},
        {"a giant bitmap", withTail({'B', 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 'E'}), 5},
        {"a bitmap with fewer pixels than it claims", withTail({'B', 0, 0, 4, 0, 4, 0, 1, 2, 3, 4, 'E'}), 5},
        {"a format out of order", withTail({'F', 7, 0}), 5},
        {"a face longer than a face", withTail({'F', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,  0,
                                                0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 'x'}),
         5},
        {"an unknown record", withTail({'Z', 0, 0, 'E'}), 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        tagRichDocument read;
        EXPECT_FALSE(Read(test.file, test.file.size(), read));
        EXPECT_EQ(read.runs.size(), test.runs) << "got " << read.runs.size() << " runs, expected " << test.runs;
    }
}

TEST(RichMessageFile, RandomBytesNeverReadPastTheFile)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1102);
    const std::vector<uint8_t> good = WriteRichDocument(SampleDocument());
    for (size_t length = 0; length <= 2000; ++length) {
        std::vector<uint8_t> file(length);
        for (uint8_t& byte : file)
            byte = static_cast<uint8_t>(random());
        tagRichDocument read;
        // The result is ignored, as random bytes have no expected answer; what counts is that the
        // read stays inside the block.
        Read(file, file.size(), read);
        // The good header with random records after it.
        std::vector<uint8_t> headed(good.begin(), good.begin() + 8);
        // A wrong header ends the reading at once, so without the good eight bytes in front the
        // random records would hardly be reached.
        headed.insert(headed.end(), file.begin(), file.end());
        Read(headed, headed.size(), read);
        ASSERT_LE(read.formats.size(), kRichMaxFormats);
    }
}

}  // namespace
