// The program's pictures and voices: every strip and single picture loads at the size the table
// draws it with, each display code draws its own cell, the dark overlay keeps its alpha and a
// missing one only loses the overlay, and every voice the table can speak is a WAVE resource.
#include "TileTableTestSupport.h"

#include "Resource.h"
#include "TileResources.h"
#include "TileVoice.h"
#include "WinTest.h"

#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include "mfc/afxwin.h"

namespace {

class TileResourcesTest : public CScratchFolderTest
{};

TEST_F(TileResourcesTest, StripsAndPicturesLoadWithTheirSizes)
{
    CTileResources resources;
    ASSERT_TRUE(resources.LoadTileResources());
    // The members are references into resources, so the table must not outlive it. A cell is the
    // picture's size and a step is a separate distance: the top strip has cells 36 high but a
    // vertical step of 25, so tiles set one step apart overlap by 11 rows.
    struct StripCase
    {
        const char* name;
        CTileImageStrip& strip;
        int cellWidth, cellHeight, stepX, stepY;
    };
    const StripCase strips[] = {
        {"own hand 160", resources.m_ownHand, 42, 60, 42, 60},   {"top 159", resources.m_stripTop, 26, 36, 26, 25},
        {"left 157", resources.m_stripLeft, 33, 32, 33, 21},     {"right 158", resources.m_stripRight, 33, 32, 33, 21},
        {"bottom 156", resources.m_stripBottom, 26, 36, 26, 25},
    };
    for (const StripCase& c : strips) {
        // The strip is one row of equally wide cells, so its width is tied to the cell count. In
        // the own hand strip, cell 14 starts at x = 14 * 42 = 588.
        EXPECT_EQ(c.strip.m_image.GetWidth(), c.cellWidth * kTileStripCells) << c.name;
        EXPECT_EQ(c.strip.m_cellWidth, c.cellWidth) << c.name << ": got " << c.strip.m_cellWidth;
        EXPECT_EQ(c.strip.m_cellHeight, c.cellHeight) << c.name << ": got " << c.strip.m_cellHeight;
        EXPECT_EQ(c.strip.m_stepX, c.stepX) << c.name;
        EXPECT_EQ(c.strip.m_stepY, c.stepY) << c.name;
    }
    struct PictureCase
    {
        const char* name;
        CSkinImage& image;
        int width, height;
    };
    const PictureCase pictures[] = {
        {"top back 163", resources.m_backTop, 26, 37},
        {"left back 161", resources.m_backLeft, 19, 49},
        {"right back 162", resources.m_backRight, 19, 49},
        {"wall tile upright 155", resources.m_wallUpright, 22, 25},
        {"wall tile long 154", resources.m_wallLong, 17, 27},
        {"wall stack upright 153", resources.m_wallStackUpright, 22, 34},
        {"wall stack long 152", resources.m_wallStackLong, 17, 37},
    };
    for (const PictureCase& c : pictures) {
        EXPECT_EQ(c.image.GetWidth(), c.width) << c.name << ": got " << c.image.GetWidth();
        EXPECT_EQ(c.image.GetHeight(), c.height) << c.name << ": got " << c.image.GetHeight();
    }
    // A missing overlay file leaves the pointer null while the load still reports success, so code
    // that draws the overlay has to allow for null.
    EXPECT_EQ(resources.m_darkOverlay, nullptr) << "no ZUNO\\res\\black.tga here, yet an overlay";
}

TEST_F(TileResourcesTest, CellRuleOfTheDisplayCodes)
{
    // The high digit of a code is its group and the low digit its place in the group. Groups 0 to
    // 3 follow group * 9 + place, so 0x29 gives 2 * 9 + 9 = 27 and 0x34 gives 27 + 4 = 31. Group 3
    // ends at place 7, cell 34, so group 4 continues from there: 0x41 gives 35, not 37, and 0x48
    // gives 42. Code 0 is cell 0.
    const struct
    {
        BYTE code;
        int cell;
    } cases[] = {{0x00, 0},  {0x01, 1},  {0x09, 9},  {0x11, 10}, {0x19, 18}, {0x21, 19}, {0x29, 27},
                 {0x31, 28}, {0x34, 31}, {0x35, 32}, {0x37, 34}, {0x41, 35}, {0x48, 42}};
    for (const auto& c : cases)
        EXPECT_EQ(TileStripCell(c.code), c.cell) << "code " << std::hex << int(c.code);
}

// Draws a code into a white memory DC and compares it with the strip's own cell, pixel for pixel
// outside the magenta corners.
TEST_F(TileResourcesTest, EachCodeDrawsItsOwnCellInEveryStrip)
{
    CTileResources resources;
    resources.LoadTileResources();
    for (CTileImageStrip* strip : {&resources.m_ownHand, &resources.m_stripBottom, &resources.m_stripLeft}) {
        const int w = strip->m_cellWidth;
        const int h = strip->m_cellHeight;
        HDC screen = ::GetDC(nullptr);
        CDC target;
        // The CDC only borrows this DC: it is detached and deleted by hand at the end, after the
        // old bitmap is selected back so that the canvas can be deleted.
        target.Attach(::CreateCompatibleDC(screen));
        // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a canvas
        // compatible with that would lose the colours.
        HBITMAP canvas = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(target.GetSafeHdc(), canvas);
        // Held across all the codes of this strip, so DrawTile must work while the image's DC is
        // in use. It is given back once per strip, after the loop.
        HDC source = strip->m_image.GetDC();
        // The canvas is painted white before each code, so pixels left by the previous tile cannot
        // pass for the current one.
        for (BYTE code : {0x00, 0x01, 0x15, 0x29, 0x31, 0x35, 0x37, 0x41, 0x48}) {
            ::PatBlt(target.GetSafeHdc(), 0, 0, w, h, WHITENESS);
            strip->DrawTile(&target, code, 0, 0);
            const int cell = TileStripCell(code);
            int compared = 0, differing = 0;
            for (int y = 0; y < h; y += 3)
                for (int x = 0; x < w; x += 3) {
                    // The tile is drawn at 0, 0, so canvas point (x, y) corresponds to (cell * w +
                    // x, y) in the strip. Reading each third pixel both ways gives 14 * 20 = 280
                    // points for a 42 by 60 cell.
                    const COLORREF expected = ::GetPixel(source, cell * w + x, y);
                    // Magenta points are left out of both counts, since the canvas is not expected
                    // to show that colour there.
                    if (expected == RGB(255, 0, 255))
                        continue;
                    ++compared;
                    differing += ::GetPixel(target.GetSafeHdc(), x, y) != expected;
                }
            // Without this, a cell that was magenta at each sampled point would pass with nothing
            // compared.
            EXPECT_GT(compared, 0);
            EXPECT_EQ(differing, 0) << "code " << std::hex << int(code) << ": got " << std::dec << differing << " of "
                                    << compared << " pixels unlike cell " << cell << ", expected 0";
        }
        strip->m_image.ReleaseDC();
        ::SelectObject(target.GetSafeHdc(), old);
        ::DeleteObject(canvas);
        ::DeleteDC(target.Detach());
    }
}

TEST_F(TileResourcesTest, DarkOverlayKeepsItsAlpha)
{
    // The file has to be in place before LoadTileResources runs, because the overlay is loaded
    // there.
    CopyOverlay("black.tga");
    CTileResources resources;
    resources.LoadTileResources();
    // Stops the test here on null, since the lines below dereference the pointer.
    ASSERT_NE(resources.m_darkOverlay, nullptr) << "ZUNO\\res\\black.tga did not load";
    EXPECT_EQ(resources.m_darkOverlay->GetWidth(), 42u);
    EXPECT_EQ(resources.m_darkOverlay->GetHeight(), 60u);
    Gdiplus::Color pixel;
    // A point near the middle of the 42 by 60 picture. Alpha 110 of 255 is partly transparent; a
    // loader that dropped the alpha channel would give another value.
    ASSERT_EQ(resources.m_darkOverlay->GetPixel(20, 30, &pixel), Gdiplus::Ok);
    EXPECT_EQ(pixel.GetA(), 110) << "got alpha " << int(pixel.GetA()) << ", expected 110";
    EXPECT_EQ(pixel.GetR(), 0);
    delete resources.m_darkOverlay;  // the global keeps its overlay; this one is the test's
}

TEST_F(TileResourcesTest, BrokenOverlayFileLeavesNoOverlay)
{
    ::CreateDirectoryA("ZUNO\\res", nullptr);
    // Opened without sharing, so the handle must be closed before the load; otherwise the load
    // would fail on the open and never reach the broken content.
    HANDLE file = ::CreateFileA("ZUNO\\res\\black.tga", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The file exists but ends after these 18 bytes, which exercises a failure while reading the
    // content, unlike the test where no file is present.
    const char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42, 0, 60, 0, 32, 8};  // no pixels
    DWORD written = 0;
    ::WriteFile(file, header, sizeof header, &written, nullptr);
    ::CloseHandle(file);
    CTileResources resources;
    EXPECT_TRUE(resources.LoadTileResources());
    EXPECT_EQ(resources.m_darkOverlay, nullptr);
    EXPECT_EQ(resources.m_ownHand.m_cellWidth, 42) << "the strips must load all the same";
}

TEST_F(TileResourcesTest, EveryVoiceTheTableCanSpeakIsAWaveResource)
{
    // A null name means the running executable, so the voices and the cursor must be linked into
    // the test program itself.
    const HMODULE module = ::GetModuleHandleA(nullptr);
    int missing = 0;
    for (const std::string& name : AllVoiceResourceNames()) {
        HRSRC found = ::FindResourceA(module, name.c_str(), "WAVE");
        if (found == nullptr) {
            // Counts and carries on, so one run lists all the missing voices instead of stopping
            // at the first.
            ++missing;
            ADD_FAILURE() << name << ": got no WAVE resource, expected one";
            continue;
        }
        const DWORD size = ::SizeofResource(module, found);
        // LockResource gives a pointer into the loaded module, so there is nothing to free.
        const char* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
        ASSERT_NE(bytes, nullptr) << name;
        // 44 bytes is the usual WAVE header, and 2205 bytes last a tenth of a second at 22050
        // bytes per second.
        EXPECT_GT(size, 44u + 2205u) << name << ": shorter than a tenth of a second";
        // The tags have no terminating zero, so exactly four bytes are taken. "RIFF" is at offset
        // 0 and "WAVE" at 8, with the four-byte chunk size between them.
        EXPECT_EQ(std::string(bytes, 4), "RIFF") << name;
        EXPECT_EQ(std::string(bytes + 8, 4), "WAVE") << name;
    }
    EXPECT_EQ(missing, 0);
    // The names the table builds but never ships: the dialect flower and a flower tile's prefixes.
    for (const char* absent : {"BOY1_BUHUA", "GIRL1_BUHUA", "MANDARIN_BOY1_", "GIRL1_"})
        EXPECT_EQ(::FindResourceA(module, absent, "WAVE"), nullptr) << absent << ": got a resource, expected none";
    // LoadCursor returns a shared cursor, which must not be destroyed, so the handle is only
    // tested.
    EXPECT_NE(::LoadCursorA(module, MAKEINTRESOURCEA(IDC_TILEHALL_CURSOR)), nullptr) << "cursor 149";
}

}  // namespace
