/*
 * Walks the block structure of a GIF without decoding its pixels and records each frame as a byte
 * range with its position, delay and flags. WalkGif checks the header, fills in the screen fields
 * and then runs a CGifWalk, which reads those fields, appends frames to the same result and
 * returns the reason it stopped. CBlockReader finds where a block ends, and limits on size, counts
 * and pixels can end the walk early. SingleFrameGif later uses a recorded range to cut one frame
 * out as a GIF of its own, so it needs the same data the walk was made from.
 */
#include "GifWalker.h"

#include <algorithm>

namespace {

const size_t kHeaderSize = 6;
const size_t kScreenDescriptorSize = 7;
// Counts the introducer byte as well, so the packed flags sit at offset 9 from the start of the
// block.
const size_t kImageDescriptorSize = 10;
const uint8_t kExtension = 0x21;
const uint8_t kImage = 0x2C;
const uint8_t kTrailer = 0x3B;
const uint8_t kPlainTextLabel = 0x01;
const uint8_t kGraphicControlLabel = 0xF9;
const uint8_t kCommentLabel = 0xFE;
const uint8_t kApplicationLabel = 0xFF;

// Low byte first: E8 03 reads as 1000. There is no bounds check here, so callers must know that
// both bytes exist.
uint16_t ReadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// 3 * 2^(k + 1) bytes when the packed byte's table flag is set.
size_t ColourTableSize(uint8_t packed) { return (packed & 0x80) ? 3u * (2u << (packed & 7)) : 0; }

// Finds block ends by offset and copies nothing, so the data must outlive it. Zero can stand for
// failure because a real end always lies past at least one byte.
class CBlockReader
{
public:
    CBlockReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // The end of a chain of data sub-blocks starting at `at` (its zero length byte included), or
    // 0 when a length byte or the data of a sub-block lies past the end.
    size_t SubBlocksEnd(size_t at) const
    {
        while (at < m_size) {
            const size_t length = m_data[at];
            ++at;
            if (length == 0)
                return at;
            // Compares with the bytes left instead of adding to the offset, so the sum cannot
            // wrap; the offset is at most m_size here, which keeps the subtraction valid.
            if (length > m_size - at)
                return 0;
            at += length;
        }
        return 0;
    }

    // Every extension is its introducer and label followed by data sub-blocks (the first one holds
    // the fixed fields), as the format lays them out; so a lying block size never moves the walk
    // outside the data.
    size_t ExtensionEnd(size_t at) const { return at + 2 <= m_size ? SubBlocksEnd(at + 2) : 0; }

    // The offset must not exceed m_size, or the subtraction below wraps; Run checks that before it
    // calls Image. For an image at 13 with a 12-byte local table, the code size byte is at 13 + 10
    // + 12 = 35 and the sub-blocks start at 36.
    size_t ImageEnd(size_t at) const
    {
        if (kImageDescriptorSize > m_size - at)
            return 0;
        const size_t table = ColourTableSize(m_data[at + 9]);
        const size_t codeSize = at + kImageDescriptorSize + table;
        if (table > m_size - at - kImageDescriptorSize || codeSize >= m_size)
            return 0;
        return SubBlocksEnd(codeSize + 1);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Cuts the rectangle to the screen: left 5 and width 10 on a screen 12 wide give a visible width
// of 7. With no overlap the result stays default-constructed.
tagGifRect Clip(const tagGifRect& rect, int width, int height)
{
    tagGifRect visible;
    const int right = std::min(rect.left + rect.width, width);
    const int bottom = std::min(rect.top + rect.height, height);
    if (rect.left < right && rect.top < bottom) {
        visible.left = rect.left;
        visible.top = rect.top;
        visible.width = right - rect.left;
        visible.height = bottom - rect.top;
    }
    return visible;
}

// Serves a single Run over one buffer. It keeps references to the limits and the result, so both
// must outlive it, and the screen size, global table size and firstBlock must be set before Run
// starts.
class CGifWalk
{
public:
    CGifWalk(const uint8_t* data, size_t size, const tagGifLimits& limits, tagGifWalk& walk)
        : m_data(data), m_size(size), m_limits(limits), m_walk(walk), m_blocks(data, size)
    {}

    GifWalkEnd Run()
    {
        size_t at = m_walk.firstBlock;
        while (m_end == kGoingOn) {
            // Also catches a global colour table that is cut off, since firstBlock then lies at or
            // past the end of the data.
            if (at >= m_size)
                return GifWalkEnd::Truncated;
            const uint8_t introducer = m_data[at];
            // A real trailer returns at once. The steps never store Trailer in m_end, so sharing
            // that value with kGoingOn causes no mix-up.
            if (introducer == kTrailer)
                return GifWalkEnd::Trailer;
            if (introducer == kImage)
                Image(at);
            else if (introducer != kExtension)
                return GifWalkEnd::UnknownBlock;
            else if (at + 1 >= m_size)
                return GifWalkEnd::Truncated;
            else
                Extension(at);
        }
        return m_end;
    }

private:
    // The walk goes on while m_end holds this; a step that stops it sets the reason.
    static constexpr GifWalkEnd kGoingOn = GifWalkEnd::Trailer;

    // Each step moves `at` past its block, or sets m_end.
    void Extension(size_t& at)
    {
        const uint8_t label = m_data[at + 1];
        if (label != kApplicationLabel && label != kCommentLabel && label != kGraphicControlLabel &&
            label != kPlainTextLabel) {
            m_end = GifWalkEnd::UnknownBlock;
            return;
        }
        // The counters go up before the comparison, so a limit of 2 lets two extensions through
        // and stops at the third. The per-frame counter starts again after each added frame.
        if (++m_walk.extensionCount > m_limits.maxExtensions || ++m_frameExtensions > m_limits.maxExtensionsPerFrame) {
            m_end = GifWalkEnd::TooManyBlocks;
            return;
        }
        const size_t end = m_blocks.ExtensionEnd(at);
        if (end == 0) {
            m_end = GifWalkEnd::Truncated;
            return;
        }
        // A plain text block is a frame in its own right and uses up a pending graphic control. It
        // covers the whole screen and has no local table, hence the need for a global one.
        if (label == kPlainTextLabel) {
            tagGifFrame frame = PendingFrame(at);
            frame.plainText = true;
            frame.declared = tagGifRect{0, 0, m_walk.screenWidth, m_walk.screenHeight};
            if (m_walk.globalColourTableSize == 0)
                m_end = GifWalkEnd::NoColourTable;
            else
                AddFrame(frame, at, end);
            return;
        }
        // Only the first graphic control extension of a frame counts; later ones are stepped over.
        if (label == kGraphicControlLabel && !m_frameOpen) {
            m_frameOpen = true;
            m_control = ReadGraphicControl(at);
        }
        at = end;
    }

    // Starts a frame whose offset is the extension itself, so the range cut out later includes it.
    // When the first sub-block is too short, the frame keeps a zero delay and its other defaults.
    tagGifFrame ReadGraphicControl(size_t at) const
    {
        tagGifFrame control;
        control.offset = at;
        control.delay = 0;
        // The fixed fields (packed byte, delay, transparent index), when the first sub-block holds them.
        if (at + 7 > m_size || m_data[at + 2] < 4)
            return control;
        // For example, 0x09 gives disposal 2 from bits 2 to 4 and sets the transparent flag from
        // bit 0.
        const uint8_t packed = m_data[at + 3];
        control.disposal = (packed >> 2) & 7;
        control.delay = ReadU16(m_data + at + 4);
        control.transparent = (packed & 1) != 0;
        control.transparentIndex = m_data[at + 6];
        return control;
    }

    void Image(size_t& at)
    {
        // Must come before the descriptor is read, because a nonzero end proves that its ten bytes
        // lie inside the data.
        const size_t end = m_blocks.ImageEnd(at);
        if (end == 0) {
            m_end = GifWalkEnd::Truncated;
            return;
        }
        tagGifFrame frame = PendingFrame(at);
        const uint8_t* descriptor = m_data + at;
        frame.declared = tagGifRect{ReadU16(descriptor + 1), ReadU16(descriptor + 3), ReadU16(descriptor + 5),
                                    ReadU16(descriptor + 7)};
        frame.localColourTable = (descriptor[9] & 0x80) != 0;
        frame.interlaced = (descriptor[9] & 0x40) != 0;
        if (!frame.localColourTable && m_walk.globalColourTableSize == 0)
            m_end = GifWalkEnd::NoColourTable;
        else if (frame.declared.width > m_limits.maxSide || frame.declared.height > m_limits.maxSide)
            m_end = GifWalkEnd::TooLarge;
        else
            AddFrame(frame, at, end);
    }

    // A frame starting at its graphic control extension when one opened it, else at `at`.
    tagGifFrame PendingFrame(size_t at) const
    {
        if (m_frameOpen)
            return m_control;
        tagGifFrame frame;
        frame.offset = at;
        return frame;
    }

    // Shared by images and plain text. The offset moves on only when the frame is accepted; on a
    // limit m_end is set instead, which ends the loop in Run.
    void AddFrame(tagGifFrame& frame, size_t& at, size_t end)
    {
        if (static_cast<int>(m_walk.frames.size()) >= m_limits.maxFrames) {
            m_end = GifWalkEnd::TooManyBlocks;
            return;
        }
        // Sums the declared areas, not the visible ones, so a frame mostly off screen still counts
        // in full. The 64-bit casts come before the multiplication, as 65535 * 65535 does not fit
        // a 32-bit int.
        m_totalPixels += static_cast<uint64_t>(frame.declared.width) * static_cast<uint64_t>(frame.declared.height);
        if (m_totalPixels > m_limits.maxTotalPixels) {
            m_end = GifWalkEnd::TooLarge;
            return;
        }
        // Measured from the frame's own offset: a graphic control at 800 followed by an image
        // ending at 900 gives 100 bytes, including other extensions between the two.
        frame.length = end - frame.offset;
        frame.visible = Clip(frame.declared, m_walk.screenWidth, m_walk.screenHeight);
        m_walk.frames.push_back(frame);
        // Without these resets the next frame would inherit this one's graphic control and
        // extension count.
        m_frameOpen = false;
        m_frameExtensions = 0;
        at = end;
    }

    const uint8_t* m_data;
    size_t m_size;
    const tagGifLimits& m_limits;
    tagGifWalk& m_walk;
    CBlockReader m_blocks;
    GifWalkEnd m_end = kGoingOn;
    uint64_t m_totalPixels = 0;
    int m_frameExtensions = 0;
    // The graphic control extension that opened the frame being read.
    bool m_frameOpen = false;
    tagGifFrame m_control;
};

}  // namespace

// A damaged or unknown tail still leaves the frames before it usable, so those ends count as
// readable if there is at least one frame. Ends caused by a limit or a missing colour table do
// not, even when frames were found.
bool tagGifWalk::Readable() const
{
    return (end == GifWalkEnd::Trailer || end == GifWalkEnd::UnknownBlock || end == GifWalkEnd::Truncated) &&
           !frames.empty();
}

// Looks at the first three bytes and ignores the version that follows them.
bool HasGifSignature(const uint8_t* data, size_t size)
{
    return data && size >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F';
}

tagGifWalk WalkGif(const uint8_t* data, size_t size, const tagGifLimits& limits)
{
    tagGifWalk walk;
    // The signature and both fixed parts need 13 bytes, which makes the screen reads below stay
    // inside the data.
    if (!HasGifSignature(data, size) || size < kHeaderSize + kScreenDescriptorSize) {
        walk.end = GifWalkEnd::NotGif;
        return walk;
    }
    if (size > limits.maxDataSize) {
        walk.end = GifWalkEnd::TooLarge;
        return walk;
    }
    const uint8_t* screen = data + kHeaderSize;
    walk.screenWidth = ReadU16(screen);
    walk.screenHeight = ReadU16(screen + 2);
    walk.globalColourTableSize = ColourTableSize(screen[4]);
    walk.backgroundIndex = screen[5];
    // A four-colour global table takes 12 bytes and puts the first block at 6 + 7 + 12 = 25. The
    // value is not compared with the size here; Run does that.
    walk.firstBlock = kHeaderSize + kScreenDescriptorSize + walk.globalColourTableSize;
    if (walk.screenWidth > limits.maxSide || walk.screenHeight > limits.maxSide) {
        walk.end = GifWalkEnd::TooLarge;
        return walk;
    }
    // Run adds the frames to walk through its reference, and only the reason for stopping comes
    // back as the return value.
    walk.end = CGifWalk(data, size, limits, walk).Run();
    return walk;
}

// Joins the header, screen descriptor and global table with the frame's range and a new trailer.
// Blocks outside that range are left out, and a range that does not fit the data gives an empty
// vector.
std::vector<uint8_t> SingleFrameGif(const uint8_t* data, size_t size, const tagGifWalk& walk, const tagGifFrame& frame)
{
    std::vector<uint8_t> out;
    // The order matters: the offset is known to be within size before it is subtracted from it, so
    // the length check cannot wrap.
    if (walk.firstBlock > size || frame.offset < walk.firstBlock || frame.offset > size ||
        frame.length > size - frame.offset || frame.length == 0)
        return out;
    out.reserve(walk.firstBlock + frame.length + 1);
    out.insert(out.end(), data, data + walk.firstBlock);
    out.insert(out.end(), data + frame.offset, data + frame.offset + frame.length);
    out.push_back(kTrailer);
    return out;
}
