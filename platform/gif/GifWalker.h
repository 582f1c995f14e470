#pragma once

// The one walker of GIF files (GIF87a/GIF89a) in the house: it steps from block to block and
// finds every frame (its bytes, position, size, delay, disposal and transparency) without
// decoding a pixel. Every block and sub-block length is checked against the data before it is
// followed: a file that ends early or lies about a length gives the frames before the damage.
// A file with a frame that has no colour table at all, with more frames or extension blocks than
// the limits allow, or with a picture larger than they allow is refused: Wine's GIF decoding
// crashes or stalls on such files, so the picture loaders ask the walker first.
// Portable: no windows.h.

#include <cstddef>
#include <cstdint>
#include <vector>

struct tagGifLimits
{
    size_t maxDataSize = 16u * 1024u * 1024u;
    int maxFrames = 1000;
    // Extension blocks in a whole file, and between the end of one frame and the next image.
    int maxExtensions = 4000;
    int maxExtensionsPerFrame = 64;
    // Largest side of the logical screen and of a frame.
    int maxSide = 4096;
    // Pixels of all frames together, as their image descriptors declare them.
    uint64_t maxTotalPixels = 64ull * 1024u * 1024u;
};

// How a walk ended. The first three leave a file that may be decoded; the others refuse it.
enum class GifWalkEnd
{
    Trailer,        // the trailer 0x3B
    UnknownBlock,   // a block the walker does not know ends the walk, as the format asks
    Truncated,      // the data ends, or a length points past it
    NotGif,         // no "GIF" signature, or shorter than a header and a screen descriptor
    NoColourTable,  // a frame with neither a local nor a global colour table
    TooManyBlocks,  // more frames or extension blocks than the limits
    TooLarge,       // the data, the screen, a frame or all frames together beyond the limits
};

struct tagGifRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct tagGifFrame
{
    // No graphic control extension: the frame names no delay.
    static constexpr uint32_t kNoDelay = 0xFFFFFFFFu;

    size_t offset = 0;          // the graphic control extension, or the image (plain text) block itself
    size_t length = 0;          // bytes from offset through the end of the image (plain text) block
    uint32_t delay = kNoDelay;  // hundredths of a second
    int disposal = 0;           // 0 to 7
    bool transparent = false;
    uint8_t transparentIndex = 0;
    bool plainText = false;  // a plain text extension instead of an image
    bool localColourTable = false;
    bool interlaced = false;
    tagGifRect declared;  // as the image descriptor says (plain text: the whole screen)
    tagGifRect visible;   // the part inside the logical screen
};

struct tagGifWalk
{
    GifWalkEnd end = GifWalkEnd::NotGif;
    int screenWidth = 0;
    int screenHeight = 0;
    size_t globalColourTableSize = 0;  // bytes, 0 without a global colour table
    uint8_t backgroundIndex = 0;
    size_t firstBlock = 0;            // 13 plus the global colour table
    int extensionCount = 0;           // extension blocks met
    std::vector<tagGifFrame> frames;  // in file order, each one whole inside the data

    // The file may be handed to a decoder: it is a GIF, it was not refused, and it has a frame.
    bool Readable() const;
};

bool HasGifSignature(const uint8_t* data, size_t size);

// Walks the whole file. Never reads outside [data, data + size).
tagGifWalk WalkGif(const uint8_t* data, size_t size, const tagGifLimits& limits = tagGifLimits());

// A one-image GIF of one frame: the file's header, screen descriptor and global colour table,
// the frame's bytes and a trailer. Empty when the frame does not lie inside the data.
std::vector<uint8_t> SingleFrameGif(const uint8_t* data, size_t size, const tagGifWalk& walk, const tagGifFrame& frame);
