// Generated files survive the resource compiler and load with the calls the programs use:
// bitmaps with their marker colours where MarkerColour.h and SkinStates.h say, icons, a cursor
// with its hotspot, and raw GIF and WAVE resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "AssetResourceIds.h"
#include "MarkerColour.h"
#include "SkinStates.h"

namespace {

// A null name yields the running executable's own module, where the test's resources are looked
// up. The handle is not reference counted, so no caller releases it.
HINSTANCE Module() { return GetModuleHandleA(nullptr); }

// A loaded bitmap selected into a memory DC, for GetPixel.
class CBitmapReader
{
public:
    // LR_CREATEDIBSECTION keeps the bitmap's own colour format; without it LoadImage converts to
    // the screen's format and the 24-bit check would measure the display instead. Width and height
    // 0 without LR_DEFAULTSIZE mean the picture's real size.
    explicit CBitmapReader(UINT id)
        : m_bitmap(static_cast<HBITMAP>(
              LoadImageA(Module(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))),
          m_dc(CreateCompatibleDC(nullptr))
    {
        if (m_bitmap) {
            GetObjectA(m_bitmap, sizeof(m_info), &m_info);
            // The DC's original bitmap is kept because the destructor has to put it back.
            m_old = SelectObject(m_dc, m_bitmap);
        }
    }
    ~CBitmapReader()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first. After a failed load m_old is null and just the DC is released.
        if (m_old)
            SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        if (m_bitmap)
            DeleteObject(m_bitmap);
    }
    // A copy would hold the same two handles and release them a second time.
    CBitmapReader(const CBitmapReader&) = delete;
    CBitmapReader& operator=(const CBitmapReader&) = delete;

    bool Loaded() const { return m_bitmap != nullptr; }
    const BITMAP& Info() const { return m_info; }
    // The value is a COLORREF (0x00BBGGRR), which is why tests compare it with MarkerColourRef. A
    // point outside the bitmap gives CLR_INVALID, 0xFFFFFFFF, which equals no marker and not
    // magenta.
    uint32_t Pixel(int x, int y) const { return static_cast<uint32_t>(GetPixel(m_dc, x, y)); }

private:
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
    BITMAP m_info{};
};

// Red and blue are both FF, so magenta reads the same in RGB and in COLORREF order.
constexpr uint32_t kMagentaRef = 0x00FF00FF;

// The bytes of a raw resource, or an empty view.
struct ResourceBytes
{
    // Points into the loaded module itself: nothing to free, and valid as long as the module stays
    // loaded.
    const uint8_t* data = nullptr;
    DWORD size = 0;
};

// The name may be a string or a MAKEINTRESOURCE id. A resource that is not found gives a null data
// pointer, so callers assert on data before they read from it.
ResourceBytes FindBytes(const char* name, const char* type)
{
    HRSRC found = FindResourceA(Module(), name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(Module(), found);
    return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(Module(), found)};
}

// The top byte is made unsigned before the shift, since a byte of 0x80 or more shifted by 24 does
// not fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Low byte first: the bytes 22 56 (hex) give 0x5622, which is 22050.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

TEST(AssetResources, MarkerStripCellsHoldTheirColours)
{
    CBitmapReader strip(IDB_MARKER_TILES);
    // A fatal assertion, because the size and pixel checks below mean nothing without a bitmap.
    ASSERT_TRUE(strip.Loaded()) << "LoadImage failed, error " << GetLastError();
    EXPECT_EQ(strip.Info().bmWidth, TEST_TILE_W * TEST_TILE_CELLS)
        << "got width " << strip.Info().bmWidth << ", expected " << TEST_TILE_W * TEST_TILE_CELLS;
    EXPECT_EQ(strip.Info().bmHeight, TEST_TILE_H);
    EXPECT_EQ(strip.Info().bmBitsPixel, 24);
    for (int cell = 0; cell < TEST_TILE_CELLS; ++cell) {
        const int left = cell * TEST_TILE_W;
        // Samples the middle of the cell, away from its rounded corners. Cell 2 starts at x = 40
        // and is read at (50, 15); strip 5, cell 2 is 0x024085 as RGB, so 0x854002 is expected
        // here.
        const uint32_t got = strip.Pixel(left + TEST_TILE_W / 2, TEST_TILE_H / 2);
        const uint32_t expected = MarkerColourRef(TEST_TILE_STRIP, cell);
        EXPECT_EQ(got, expected) << "cell " << cell << ": got " << std::hex << got << ", expected " << expected;
        // Rounded corners: the key colour outside the shape.
        EXPECT_EQ(strip.Pixel(left, 0), kMagentaRef) << "cell " << cell << " corner";
    }
}

TEST(AssetResources, ButtonStatesSitWhereSkinStatesSays)
{
    CBitmapReader buttons(IDB_MARKER_BUTTONS);
    ASSERT_TRUE(buttons.Loaded());
    // Fatal, because the part offsets below hold just for a strip of five 24-pixel parts, 120
    // pixels wide.
    ASSERT_EQ(buttons.Info().bmWidth, TEST_BUTTON_SIZE * SKIN_STATES_WITH_FOCUS);
    const SkinState states[] = {SKIN_STATE_NORMAL, SKIN_STATE_PRESSED, SKIN_STATE_HOVER, SKIN_STATE_FOCUS,
                                SKIN_STATE_DISABLED};
    for (SkinState state : states) {
        // With five parts the state's value is its part number: SKIN_STATE_DISABLED is part 4,
        // whose centre is x = 4 * 24 + 12 = 108.
        const int part = SkinStatePart(state, SKIN_STATES_WITH_FOCUS);
        const int x = part * TEST_BUTTON_SIZE + TEST_BUTTON_SIZE / 2;
        const uint32_t got = buttons.Pixel(x, TEST_BUTTON_SIZE / 2);
        const uint32_t expected = MarkerColourRef(TEST_BUTTON_STRIP, part);
        EXPECT_EQ(got, expected) << "state " << state << ": got " << std::hex << got << ", expected " << expected;
        EXPECT_EQ(buttons.Pixel(part * TEST_BUTTON_SIZE, 0), kMagentaRef)
            << "state " << state << ": corner outside the ellipse";
    }
}

TEST(AssetResources, FourStateButtonStripHasFourParts)
{
    CBitmapReader buttons(IDB_PLAIN_BUTTONS4);
    ASSERT_TRUE(buttons.Loaded());
    EXPECT_EQ(buttons.Info().bmWidth, TEST_BUTTON_SIZE * SKIN_STATES_WITHOUT_FOCUS);
    // The disabled part is grey; the normal part is not.
    const uint32_t disabled = buttons.Pixel(
        SkinStatePart(SKIN_STATE_DISABLED, SKIN_STATES_WITHOUT_FOCUS) * TEST_BUTTON_SIZE + 3, TEST_BUTTON_SIZE / 2);
    // In a four-part strip the disabled state is part 3, so the sample lies at x = 3 * 24 + 3 =
    // 75. Equal red, green and blue make a grey in either byte order.
    EXPECT_TRUE(GetRValue(disabled) == GetGValue(disabled) && GetGValue(disabled) == GetBValue(disabled))
        << "disabled face: got " << std::hex << disabled << ", expected a grey";
    // The normal state is part 0, so no part offset is needed. Red differing from blue is enough
    // to rule out a grey.
    const uint32_t normal = buttons.Pixel(3, TEST_BUTTON_SIZE / 2);
    EXPECT_NE(GetRValue(normal), GetBValue(normal)) << "normal face: got " << std::hex << normal;
}

TEST(AssetResources, IconLoadsAtBothSizes)
{
    const int sizes[] = {32, 16};
    for (int size : sizes) {
        // Loaded without LR_SHARED, so the test owns the icon and ends each pass with DestroyIcon.
        HICON icon = static_cast<HICON>(LoadImageA(Module(), MAKEINTRESOURCEA(IDI_GLYPH), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << "size " << size << ": error " << GetLastError();
        ICONINFO info{};
        // GetIconInfo creates new copies of the colour and mask bitmaps; both must be deleted
        // here, apart from the icon itself.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectA(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, size) << "got " << colour.bmWidth << ", expected " << size;
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(AssetResources, CursorKeepsItsHotspot)
{
    // LoadCursor returns a shared cursor, which must not be destroyed; the bitmaps from
    // GetIconInfo still have to be.
    HCURSOR cursor = LoadCursorA(Module(), MAKEINTRESOURCEA(IDC_ARROW_HOTSPOT));
    ASSERT_NE(cursor, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // For a cursor the hotspot comes from the resource, whereas an icon reports its centre, so the
    // kind is checked first.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, static_cast<DWORD>(TEST_HOTSPOT_X))
        << "got " << info.xHotspot << ", expected " << TEST_HOTSPOT_X;
    EXPECT_EQ(info.yHotspot, static_cast<DWORD>(TEST_HOTSPOT_Y))
        << "got " << info.yHotspot << ", expected " << TEST_HOTSPOT_Y;
    // A monochrome cursor has no colour bitmap; its mask bitmap carries both halves.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(AssetResources, GifAndWaveArriveWhole)
{
    const ResourceBytes gif = FindBytes(MAKEINTRESOURCEA(IDR_ANIMATION), "GIF");
    ASSERT_NE(gif.data, nullptr);
    // The six-byte signature and the seven-byte screen descriptor make 13 bytes, so a whole GIF is
    // longer. The check also keeps the reads below inside the resource.
    ASSERT_GT(gif.size, 13u);
    EXPECT_EQ(std::memcmp(gif.data, "GIF89a", 6), 0);
    // The trailer must be the very last byte, so a cut or padded resource fails.
    EXPECT_EQ(gif.data[gif.size - 1], 0x3B) << "got " << int(gif.data[gif.size - 1]) << ", expected the trailer 0x3B";

    const ResourceBytes wave = FindBytes("EAST_WIND", "WAVE");
    ASSERT_NE(wave.data, nullptr);
    ASSERT_GT(wave.size, 44u);
    EXPECT_EQ(std::memcmp(wave.data, "RIFF", 4), 0);
    // The RIFF size leaves out its own first eight bytes: a 1000-byte file stores 992.
    EXPECT_EQ(Le32(wave.data + 4) + 8, wave.size) << "RIFF size";
    EXPECT_EQ(std::memcmp(wave.data + 8, "WAVEfmt ", 8), 0);
    // The fixed offsets from here on rely on the format chunk coming first, which the "WAVEfmt "
    // comparison has just checked.
    EXPECT_EQ(Le16(wave.data + 20), 1) << "PCM";
    EXPECT_EQ(Le16(wave.data + 22), 1) << "mono";
    EXPECT_EQ(Le32(wave.data + 24), 22050u);
    EXPECT_EQ(Le16(wave.data + 34), 16) << "bits per sample";
    // PlaySound takes the resource as it stands; it must be a complete WAVE in memory.
    EXPECT_GT(wave.size, 22050u * 2 / 4) << "a quarter second of speech at least";
}

TEST(AssetResources, ChineseTextOfTheUtf8ScriptSurvives)
{
    // The script is UTF-8; the build hands it to the resource compiler as code page 936.
    WCHAR text[16] = {};
    // The returned length leaves out the terminator. The two characters take six bytes in UTF-8;
    // read as code page 936, with at most two bytes to a character, they would give at least
    // three.
    const int length = LoadStringW(Module(), IDS_START, text, 16);
    ASSERT_EQ(length, 2) << "got " << length << " characters, expected 2";
    // Widened to unsigned so that a failure prints a number and not a character.
    const unsigned first = text[0];
    const unsigned second = text[1];
    EXPECT_EQ(first, 0x5F00u) << "got " << std::hex << first << ", expected 5f00 (kai)";
    EXPECT_EQ(second, 0x59CBu) << "got " << std::hex << second << ", expected 59cb (shi)";
}
