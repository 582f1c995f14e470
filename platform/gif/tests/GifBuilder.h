/*
 * Puts together small GIF files in memory so that a test can state exactly which blocks a file
 * holds. The constructor writes the header, screen descriptor and global colour table; each later
 * call appends one block to the same byte vector and returns the builder, so the order of calls is
 * the order in the file. Nothing checks that order or adds a trailer: a file stays open-ended
 * unless Trailer is called.
 */
#pragma once

// Writes GIF files block by block for the walker's tests: any screen, colour tables, extensions
// and images, well formed or not. Image data is a chain of sub-blocks of filler bytes: the walker
// never decodes a pixel.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGifBuilder
{
public:
    // `globalColours` 0 writes no global colour table; otherwise 2, 4, ... 256 entries.
    CGifBuilder(int width, int height, int globalColours = 4, const char* version = "GIF89a")
    {
        Bytes(version);
        U16(width);
        U16(height);
        // Bit 7 announces the table and the low three bits give its size: 4 colours give 0x81, for
        // which Table must then write 2 << 1 = 4 entries.
        m_data.push_back(globalColours ? static_cast<uint8_t>(0x80 | TableBits(globalColours)) : 0);
        m_data.push_back(0);  // background index
        m_data.push_back(0);  // aspect ratio
        Table(globalColours);
    }

    CGifBuilder& Loop()
    {
        Bytes("\x21\xFF\x0BNETSCAPE2.0");
        // These bytes contain zeros, at which Bytes would stop, so they go in from an array.
        const uint8_t loop[] = {3, 1, 0, 0, 0};
        m_data.insert(m_data.end(), loop, loop + sizeof loop);
        return *this;
    }
    CGifBuilder& Comment(const std::string& text)
    {
        m_data.push_back(0x21);
        m_data.push_back(0xFE);
        // Only the length of the text counts: a text of 3 characters gives the length byte 3,
        // three filler bytes and the terminator.
        SubBlocks(text.size());
        return *this;
    }
    CGifBuilder& Control(int delay, int disposal, int transparentIndex = -1)
    {
        m_data.push_back(0x21);
        m_data.push_back(0xF9);
        m_data.push_back(4);
        // Disposal sits in bits 2 to 4 and the transparency flag in bit 0, so Control(3, 1, 5)
        // gives 5 here. The whole block is 8 bytes long.
        m_data.push_back(static_cast<uint8_t>((disposal & 7) << 2 | (transparentIndex >= 0 ? 1 : 0)));
        U16(delay);
        m_data.push_back(static_cast<uint8_t>(transparentIndex >= 0 ? transparentIndex : 0));
        m_data.push_back(0);
        return *this;
    }
    // `dataBytes` of filler in sub-blocks of at most 255.
    CGifBuilder& Image(int left, int top, int width, int height, int localColours = 0, bool interlaced = false,
                       size_t dataBytes = 20)
    {
        m_data.push_back(0x2C);
        U16(left);
        U16(top);
        U16(width);
        U16(height);
        uint8_t packed = interlaced ? 0x40 : 0;
        if (localColours)
            packed |= static_cast<uint8_t>(0x80 | TableBits(localColours));
        m_data.push_back(packed);
        Table(localColours);
        m_data.push_back(2);  // LZW minimum code size
        SubBlocks(dataBytes);
        return *this;
    }
    CGifBuilder& PlainText()
    {
        m_data.push_back(0x21);
        m_data.push_back(0x01);
        m_data.push_back(12);
        m_data.insert(m_data.end(), 12, 1);
        SubBlocks(8);
        return *this;
    }
    CGifBuilder& Raw(const std::vector<uint8_t>& bytes)
    {
        m_data.insert(m_data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    CGifBuilder& Trailer()
    {
        m_data.push_back(0x3B);
        return *this;
    }

    size_t Size() const { return m_data.size(); }
    // A reference into the builder: on a temporary builder the bytes must be used or copied within
    // the same expression.
    const std::vector<uint8_t>& Data() const { return m_data; }

private:
    // The smallest n for which 2 << n reaches the count: 2 gives 0, 16 gives 3, 256 gives 7. Table
    // takes its entry count from here too, so the written table agrees with the packed byte.
    static int TableBits(int colours)
    {
        int bits = 0;
        while ((2 << bits) < colours)
            ++bits;
        return bits;
    }
    void Table(int colours)
    {
        if (!colours)
            return;
        for (int i = 0; i < (2 << TableBits(colours)); ++i) {
            m_data.push_back(static_cast<uint8_t>(i * 40));
            m_data.push_back(static_cast<uint8_t>(255 - i));
            m_data.push_back(static_cast<uint8_t>(i));
        }
    }
    void SubBlocks(size_t bytes)
    {
        // 300 bytes become sub-blocks of 255 and 45, 303 bytes in all with two length bytes and
        // the terminator; 0 bytes leave the terminator alone.
        while (bytes > 0) {
            const size_t chunk = bytes > 255 ? 255 : bytes;
            m_data.push_back(static_cast<uint8_t>(chunk));
            for (size_t i = 0; i < chunk; ++i)
                m_data.push_back(static_cast<uint8_t>(0x55 + i));
            bytes -= chunk;
        }
        m_data.push_back(0);
    }
    void Bytes(const char* text)
    {
        for (; *text; ++text)
            m_data.push_back(static_cast<uint8_t>(*text));
    }
    void U16(int value)
    {
        m_data.push_back(static_cast<uint8_t>(value & 0xFF));
        m_data.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }

    std::vector<uint8_t> m_data;
};
