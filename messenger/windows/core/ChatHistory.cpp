#include "ChatHistory.h"

#include <algorithm>

#include "PictureTags.h"

namespace {

// A paragraph break as the rich edit keeps it.
const char16_t kBreak = u'\r';
const int kPictureUnits = 3;
const int kPixelsPerUnit = 7;

bool IsText(const tagRichRun& run) { return run.kind == tagRichRun::Text; }

}  // namespace

void CChatHistory::SetShape(const tagPageShape& shape)
{
    // At least 1 each, since RowsOf divides by unitsPerRow.
    m_shape.rowsPerPage = std::max(1, shape.rowsPerPage);
    m_shape.unitsPerRow = std::max(1, shape.unitsPerRow);
    IndexFrom(0);
}

bool CChatHistory::Load(const uint8_t* data, size_t size)
{
    const bool whole = ReadRichDocument(data, size, m_document);
    // Runs after a failed read too, because the document may then hold the part before the damage.
    IndexFrom(0);
    return whole;
}

std::vector<uint8_t> CChatHistory::Save() const { return WriteRichDocument(m_document); }

void CChatHistory::Clear()
{
    m_document = tagRichDocument();
    IndexFrom(0);
}

bool CChatHistory::Empty() const
{
    return std::none_of(m_document.runs.begin(), m_document.runs.end(),
                        [](const tagRichRun& run) { return !IsText(run) || !run.text.empty(); });
}

uint16_t CChatHistory::FormatIndex(const tagRichFormat& format)
{
    tagRichFormat kept = format;
    // Cut before the comparison, so a long face finds the entry stored for it earlier instead of
    // adding a duplicate.
    if (kept.face.size() > 31)
        kept.face.resize(31);
    for (size_t i = 0; i < m_document.formats.size(); ++i)
        if (m_document.formats[i] == kept)
            return static_cast<uint16_t>(i);
    // With the table full, new formats fall back to entry 0 and the text is still kept.
    if (m_document.formats.size() >= kRichMaxFormats)
        return 0;
    m_document.formats.push_back(kept);
    return static_cast<uint16_t>(m_document.formats.size() - 1);
}

// Breaks become the rich edit's one "\r" and a NUL is dropped (it would end an insertion); text
// of the format of the last run joins that run.
void CChatHistory::AddText(std::u16string_view text, uint16_t format)
{
    std::u16string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\0')
            continue;
        // Skips to the "\n" of a pair, which is then stored as one break: "a\r\nb" becomes "a\rb".
        if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        kept.push_back(unit == u'\n' ? kBreak : unit);
    }
    if (kept.empty())
        return;
    if (!m_document.runs.empty() && IsText(m_document.runs.back()) && m_document.runs.back().format == format) {
        m_document.runs.back().text += kept;
        return;
    }
    tagRichRun run;
    run.kind = tagRichRun::Text;
    run.format = format;
    run.text = std::move(kept);
    m_document.runs.push_back(std::move(run));
}

void CChatHistory::AddPicture(int number, uint16_t format)
{
    tagRichRun run;
    run.kind = tagRichRun::Picture;
    run.format = format;
    run.picture = static_cast<uint16_t>(number);
    m_document.runs.push_back(std::move(run));
}

void CChatHistory::Append(std::u16string_view text, const tagRichFormat& format)
{
    // Taken before the text is added: the last line may lack its break, and the new text then
    // continues it.
    const size_t lastLine = m_lines.empty() ? 0 : m_lines.size() - 1;
    AddText(text, FormatIndex(format));
    IndexFrom(lastLine);
}

void CChatHistory::AppendTranslated(std::u16string_view text, const tagRichFormat& format, int pictureCount)
{
    const size_t lastLine = m_lines.empty() ? 0 : m_lines.size() - 1;
    const uint16_t index = FormatIndex(format);
    size_t from = 0;
    // The tags must come in ascending order, as each text piece runs from the end of one tag to
    // the start of the next. "a<001>b" gives text, picture, text; between two adjacent tags the
    // piece is empty and AddText adds no run.
    for (const tagPictureTag& tag : FindPictureTags(text, pictureCount)) {
        AddText(text.substr(from, tag.offset - from), index);
        AddPicture(tag.number, index);
        from = tag.offset + kPictureTagLength;
    }
    AddText(text.substr(from), index);
    IndexFrom(lastLine);
}

// Width in half-width characters. In text a break counts 0, a unit below 0x1100 counts 1 and
// others 2, so "ab中" is 4. The range matters for text runs alone.
int CChatHistory::Units(const tagRichRun& run, size_t begin, size_t end) const
{
    switch (run.kind) {
    case tagRichRun::Text: {
        int units = 0;
        for (size_t i = begin; i < end; ++i)
            units += run.text[i] == kBreak ? 0 : (run.text[i] < 0x1100 ? 1 : 2);
        return units;
    }
    case tagRichRun::Picture:
        return kPictureUnits;
    case tagRichRun::Bitmap:
        // Rounds up: a bitmap 15 pixels wide takes 3 units.
        return (run.width + kPixelsPerUnit - 1) / kPixelsPerUnit;
    }
    return 0;
}

int CChatHistory::RowsOf(int units) const
{
    // Rounds up, with one row for an empty line: at 60 units per row, 60 units take 1 row and 61
    // take 2.
    return std::max(1, (units + m_shape.unitsPerRow - 1) / m_shape.unitsPerRow);
}

void CChatHistory::IndexFrom(size_t from)
{
    tagLineStart start;
    if (from < m_lines.size())
        start = m_lines[from];
    m_lines.resize(std::min(from, m_lines.size()));
    const std::vector<tagRichRun>& runs = m_document.runs;
    int units = 0;
    bool open = false;  // the current line holds something
    for (size_t run = start.run; run < runs.size(); ++run) {
        // Just the first run is entered midway, as a line can start inside a text run.
        const size_t begin = run == start.run ? start.offset : 0;
        if (!IsText(runs[run])) {
            units += Units(runs[run], 0, 0);
            open = true;
            continue;
        }
        const std::u16string& text = runs[run].text;
        size_t piece = begin;
        for (size_t i = begin; i < text.size(); ++i) {
            open = true;
            if (text[i] != kBreak)
                continue;
            units += Units(runs[run], piece, i + 1);
            start.rows = RowsOf(units);
            m_lines.push_back(start);
            // A break at the end of a run puts the next start at the following run, which may not
            // exist yet. It is stored once that line holds something.
            start = i + 1 < text.size() ? tagLineStart{run, i + 1, 1} : tagLineStart{run + 1, 0, 1};
            piece = i + 1;
            units = 0;
            open = false;
        }
        // The unfinished rest of this run counts towards a line that can go on in the next one.
        units += Units(runs[run], piece, text.size());
    }
    // A last line without a break still counts: "ab\rc" gives two lines, "ab\r" one.
    if (open) {
        start.rows = RowsOf(units);
        m_lines.push_back(start);
    }
    Paginate();
}

void CChatHistory::Paginate()
{
    m_pageStarts.clear();
    int rows = 0;
    for (size_t line = 0; line < m_lines.size(); ++line) {
        // Lines are not split across pages. With 20 rows, lines of 12 and 9 rows go on separate
        // pages, and a line of 25 rows gets a page to itself.
        if (m_pageStarts.empty() || rows + m_lines[line].rows > m_shape.rowsPerPage) {
            m_pageStarts.push_back(line);
            rows = 0;
        }
        rows += m_lines[line].rows;
    }
}

tagRichDocument CChatHistory::Page(int page) const
{
    tagRichDocument part;
    if (page < 1 || page > PageCount())
        return part;
    // The whole table is copied so that the runs' format indexes stay valid.
    part.formats = m_document.formats;
    const tagLineStart& begin = m_lines[m_pageStarts[static_cast<size_t>(page - 1)]];
    const bool last = static_cast<size_t>(page) == m_pageStarts.size();
    // The end is exclusive: the start of the next page, or one past the last run.
    const tagLineStart end =
        last ? tagLineStart{m_document.runs.size(), 0, 0} : m_lines[m_pageStarts[static_cast<size_t>(page)]];
    for (size_t run = begin.run; run < m_document.runs.size() && run <= end.run; ++run) {
        const tagRichRun& source = m_document.runs[run];
        // With offset 0 or a picture at the end position, that run belongs wholly to the next
        // page.
        if (run == end.run && (!IsText(source) || end.offset == 0))
            break;
        if (!IsText(source)) {
            part.runs.push_back(source);
            continue;
        }
        const size_t from = run == begin.run ? begin.offset : 0;
        // An end at offset 5 takes units 0 to 4 of that run. When a page begins and ends in the
        // same run, both cuts apply.
        const size_t to = run == end.run ? end.offset : source.text.size();
        tagRichRun piece;
        piece.kind = tagRichRun::Text;
        piece.format = source.format;
        piece.text = source.text.substr(from, to - from);
        part.runs.push_back(std::move(piece));
    }
    return part;
}

std::u16string CChatHistory::Text(bool withTags) const
{
    std::u16string text;
    for (const tagRichRun& run : m_document.runs) {
        if (run.kind == tagRichRun::Picture) {
            if (withTags) {
                const std::string tag = PictureTagText(run.picture);
                text.append(tag.begin(), tag.end());
            }
            continue;
        }
        if (!IsText(run))
            continue;
        for (char16_t unit : run.text) {
            text.push_back(unit);
            if (unit == kBreak)
                text.push_back(u'\n');
        }
    }
    return text;
}
