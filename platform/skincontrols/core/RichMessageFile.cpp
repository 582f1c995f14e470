/*
 * Turns a rich document into the bytes of a conversation file and back. Writing puts the formats
 * first and then the runs, because a run names its format by index and the reader accepts only an
 * index it has already met. Reading goes record by record through a bounds-checked cursor, and
 * appends a format or run to the document only once it is complete, so a failure keeps everything
 * before it.
 */
#include "RichMessageFile.h"

#include <algorithm>
#include <cstring>

namespace {

const char kMagic[4] = {'C', 'S', 'R', 'E'};
const uint16_t kVersion = 1;
const size_t kMaxFace = 31;

// Builds the file in memory. Wider values are split by shifts, low byte first, so the layout does
// not depend on the machine's byte order: U16(0x1234) appends 34 12.
class CWriter
{
public:
    void U8(uint8_t value) { m_out.push_back(value); }
    void U16(uint16_t value)
    {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value)
    {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }
    void Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), bytes, bytes + size);
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::vector<uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<uint8_t> m_out;
};

// A cursor over bytes it does not own; the buffer must outlive it. Each read checks Left() before
// it advances, which keeps m_at at or below m_size and the subtraction in Left() from wrapping.
class CReader
{
public:
    CReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t Left() const { return m_size - m_at; }
    bool U8(uint8_t& value)
    {
        if (Left() < 1)
            return false;
        value = m_data[m_at++];
        return true;
    }
    bool U16(uint16_t& value)
    {
        if (Left() < 2)
            return false;
        value = static_cast<uint16_t>(m_data[m_at] | (m_data[m_at + 1] << 8));
        m_at += 2;
        return true;
    }
    bool U32(uint32_t& value)
    {
        uint16_t low = 0, high = 0;
        // Testing for all four bytes first means a short tail is not half consumed by the low
        // word.
        if (Left() < 4 || !U16(low) || !U16(high))
            return false;
        value = low | (static_cast<uint32_t>(high) << 16);
        return true;
    }
    bool I32(int32_t& value)
    {
        uint32_t bits = 0;
        if (!U32(bits))
            return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool Bytes(void* out, size_t size)
    {
        if (Left() < size)
            return false;
        std::memcpy(out, m_data + m_at, size);
        m_at += size;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

void WriteFormat(CWriter& out, uint16_t index, const tagRichFormat& format)
{
    out.U8('F');
    out.U16(index);
    out.U32(format.mask);
    out.U32(format.effects);
    // Negative values travel as their 32-bit pattern: -20 is written as 0xFFFFFFEC, and I32 turns
    // it back.
    out.U32(static_cast<uint32_t>(format.height));
    out.U32(static_cast<uint32_t>(format.offset));
    out.U32(format.colour);
    out.U32(format.backColour);
    out.U8(format.charSet);
    out.U8(format.pitchAndFamily);
    out.U8(format.underlineType);
    // A longer face name is cut to 31 bytes, since ReadFormat rejects a greater length.
    const size_t face = std::min(format.face.size(), kMaxFace);
    out.U8(static_cast<uint8_t>(face));
    out.Bytes(format.face.data(), face);
}

// Reads the rest of an 'F' record, whose kind byte the caller has already taken.
bool ReadFormat(CReader& in, tagRichDocument& document)
{
    uint16_t index = 0;
    tagRichFormat format;
    uint8_t faceLength = 0;
    // The stored index must equal the number of formats read so far, so a gap or a repeat ends the
    // reading. This lets runs use their format number directly as a position in the vector.
    if (!in.U16(index) || index != document.formats.size() || document.formats.size() >= kRichMaxFormats ||
        !in.U32(format.mask) || !in.U32(format.effects) || !in.I32(format.height) || !in.I32(format.offset) ||
        !in.U32(format.colour) || !in.U32(format.backColour) || !in.U8(format.charSet) ||
        !in.U8(format.pitchAndFamily) || !in.U8(format.underlineType) || !in.U8(faceLength) || faceLength > kMaxFace)
        return false;
    // Holds no terminator; the length passed to assign marks the end.
    char face[kMaxFace];
    if (!in.Bytes(face, faceLength))
        return false;
    format.face.assign(face, faceLength);
    document.formats.push_back(format);
    return true;
}

// The caller passes only 'T', 'P' or 'B', so the last branch can take the kind to be a bitmap.
bool ReadRun(CReader& in, uint8_t kind, tagRichDocument& document)
{
    tagRichRun run;
    if (!in.U16(run.format) || run.format >= document.formats.size())
        return false;
    if (kind == 'T') {
        uint32_t count = 0;
        // Checked before the resize, so a damaged count cannot cause a huge allocation. Dividing
        // what is left avoids the overflow that count * 2 could have: with 11 bytes left, at most
        // 5 units pass.
        if (!in.U32(count) || count > in.Left() / 2)
            return false;
        run.kind = tagRichRun::Text;
        run.text.resize(count);
        for (char16_t& unit : run.text) {
            uint16_t value = 0;
            // Cannot fail, as the count was checked against the remaining bytes.
            in.U16(value);
            unit = static_cast<char16_t>(value);
        }
    } else if (kind == 'P') {
        run.kind = tagRichRun::Picture;
        if (!in.U16(run.picture) || run.picture == 0)
            return false;
    } else {
        run.kind = tagRichRun::Bitmap;
        if (!in.U16(run.width) || !in.U16(run.height) || run.width == 0 || run.height == 0 ||
            run.width > kRichMaxBitmapSide || run.height > kRichMaxBitmapSide)
            return false;
        // The side limit keeps this at or below 1024 * 1024 = 1048576 pixels, and the next test
        // needs four bytes in the file for each.
        const size_t count = static_cast<size_t>(run.width) * run.height;
        if (count > in.Left() / 4)
            return false;
        run.pixels.resize(count);
        for (uint32_t& pixel : run.pixels)
            in.U32(pixel);
    }
    document.runs.push_back(std::move(run));
    return true;
}

}  // namespace

std::vector<uint8_t> WriteRichDocument(const tagRichDocument& document)
{
    CWriter out;
    out.Bytes(kMagic, sizeof kMagic);
    out.U16(kVersion);
    out.U16(0);
    // Formats beyond the limit are dropped, and the loop below skips the runs that use them.
    const size_t formats = std::min(document.formats.size(), kRichMaxFormats);
    for (size_t i = 0; i < formats; ++i)
        WriteFormat(out, static_cast<uint16_t>(i), document.formats[i]);
    for (const tagRichRun& run : document.runs) {
        if (run.format >= formats)
            continue;
        switch (run.kind) {
        case tagRichRun::Text:
            out.U8('T');
            out.U16(run.format);
            out.U32(static_cast<uint32_t>(run.text.size()));
            for (char16_t unit : run.text)
                out.U16(static_cast<uint16_t>(unit));
            break;
        case tagRichRun::Picture:
            out.U8('P');
            out.U16(run.format);
            out.U16(run.picture);
            break;
        case tagRichRun::Bitmap:
            // The file stores no pixel count; the reader derives it from width and height. A
            // mismatch would shift every later record, so the run is skipped before any of its
            // bytes go out.
            if (run.pixels.size() != static_cast<size_t>(run.width) * run.height)
                continue;
            out.U8('B');
            out.U16(run.format);
            out.U16(run.width);
            out.U16(run.height);
            for (uint32_t pixel : run.pixels)
                out.U32(pixel);
            break;
        }
    }
    // The end mark lets the reader tell a whole file from one cut off between two records.
    out.U8('E');
    return out.Take();
}

bool ReadRichDocument(const uint8_t* data, size_t size, tagRichDocument& document)
{
    // Cleared first, so earlier content does not survive a null pointer or a foreign header.
    document = tagRichDocument();
    if (!data)
        return false;
    CReader in(data, size);
    char magic[4];
    uint16_t version = 0, reserved = 0;
    // The reserved word must be present, but its value is not checked.
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.U16(version) ||
        version != kVersion || !in.U16(reserved))
        return false;
    // Each pass takes at least the kind byte, so the loop ends at 'E', at an unknown or bad
    // record, or when the data runs out. Bytes after 'E' are ignored.
    while (true) {
        uint8_t kind = 0;
        if (!in.U8(kind))
            return false;
        if (kind == 'E')
            return true;
        const bool read = kind == 'F'                                   ? ReadFormat(in, document)
                          : (kind == 'T' || kind == 'P' || kind == 'B') ? ReadRun(in, kind, document)
                                                                        : false;
        if (!read)
            return false;
    }
}
