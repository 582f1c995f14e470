// The whole history of one conversation as its history viewer keeps it: runs of text and tag
// pictures in their formats, as the skinned rich edit's conversation file holds them
// (platform/skincontrols/core/RichMessageFile.h), broken into lines and the lines into pages. The
// viewer shows one page at a time, so opening a conversation with a long history puts only one
// page into a rich edit (under Wine every picture is an OLE object and every edit a pass over the
// whole content). Window-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RichMessageFile.h"

// How much a page holds: rows of about one text line's height, each about `unitsPerRow`
// half-width characters wide (a Chinese character is two, a picture three).
struct tagPageShape
{
    int rowsPerPage = 20;
    int unitsPerRow = 60;
};

class CChatHistory
{
public:
    void SetShape(const tagPageShape& shape);
    const tagPageShape& Shape() const { return m_shape; }

    // Replaces the history with a conversation file's bytes: the runs before any damage of a
    // damaged file, nothing of a foreign one. True when the whole file was read.
    bool Load(const uint8_t* data, size_t size);
    std::vector<uint8_t> Save() const;
    void Clear();
    // No text and no picture.
    bool Empty() const;

    // Text in a format at the end; line breaks ("\r\n", "\n" or "\r") end a line.
    void Append(std::u16string_view text, const tagRichFormat& format);
    // The same, with the tags "<001>" to the count's as pictures.
    void AppendTranslated(std::u16string_view text, const tagRichFormat& format, int pictureCount);

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // 0 for an empty history.
    int PageCount() const { return Empty() ? 0 : static_cast<int>(m_pageStarts.size()); }
    // The runs of page 1 to PageCount() with every format; an empty document for any other page.
    tagRichDocument Page(int page) const;

    // The text with CR LF line breaks and each tag picture as its tag (withTags false leaves the
    // pictures out); other pictures are left out.
    std::u16string Text(bool withTags) const;
    const tagRichDocument& Document() const { return m_document; }

private:
    struct tagLineStart
    {
        size_t run = 0;
        size_t offset = 0;  // within a text run
        int rows = 1;
    };

    uint16_t FormatIndex(const tagRichFormat& format);
    void AddText(std::u16string_view text, uint16_t format);
    void AddPicture(int number, uint16_t format);
    // The lines again from line `from` on (the last one may have grown), then the pages.
    void IndexFrom(size_t from);
    void Paginate();
    int Units(const tagRichRun& run, size_t begin, size_t end) const;
    int RowsOf(int units) const;

    tagPageShape m_shape;
    tagRichDocument m_document;
    std::vector<tagLineStart> m_lines;
    std::vector<size_t> m_pageStarts;  // first line of each page
};
