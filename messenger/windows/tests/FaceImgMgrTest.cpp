// The avatar cache under Wine, on marker art and a generated avatar file: where each face comes
// from, that it is loaded once, its grey form, and the level icons with their key colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "MarkerColour.h"
#include "Resource.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

// MarkerColour takes a strip's number and a picture's place in that strip. The colours expected
// below are built from these two numbers, so they have to agree with the ones the marker art was
// drawn with.
const int kStripAvatars = 7;
const int kStripLevels = 8;

uint32_t Rgb(COLORREF colour) { return wintest::Rgb(colour); }

// The grey expected of a 24-bit picture: 3 parts blue and 7 parts green, the fraction dropped, and
// red without any effect. For 0x20A040 that is (3 * 64 + 7 * 160) / 10 = 131, so 0x838383.
uint32_t Grey(uint32_t rgb)
{
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const uint32_t grey = (3 * b + 7 * g) / 10;  // a 24-bit DIB holds blue, green, red
    (void)r;
    return (grey << 16) | (grey << 8) | grey;
}

// Compares channel by channel, so a large difference in one channel can't hide behind equality in
// the others. A difference equal to the tolerance still passes.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16}) {
        // The channels become int before the subtraction, because an unsigned difference would
        // wrap to a huge value when b is the brighter one.
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

// A program folder of the test's own with FaceImg\1\101.jpg copied from the generated art.
class FaceFolder
{
public:
    FaceFolder()
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        // The process id keeps two test runs at the same time out of each other's folder.
        // GetTempPathA ends its path with a backslash, so none is added here.
        path = std::string(temp) + "buddytalk_faces_" + std::to_string(::GetCurrentProcessId());
        // CreateDirectoryA makes one level at a time, so the parents come first. A folder that is
        // already there only makes the call fail, which is ignored; what counts is whether the
        // copy below works.
        for (const char* sub : {"", "\\FaceImg", "\\FaceImg\\1"})
            ::CreateDirectoryA((path + sub).c_str(), nullptr);
        file = path + "\\FaceImg\\1\\101.jpg";
        copied = ::CopyFileA(BUDDYTALK_TEST_FACE, file.c_str(), FALSE) != FALSE;
    }
    // Undoes the constructor from the inside out, because RemoveDirectoryA takes only empty
    // folders. A test may have deleted the file already; that failure does no harm.
    ~FaceFolder()
    {
        ::DeleteFileA(file.c_str());
        for (const char* sub : {"\\FaceImg\\1", "\\FaceImg", ""})
            ::RemoveDirectoryA((path + sub).c_str());
    }
    std::string path;
    std::string file;
    bool copied = false;
};

// Samples the middle pixel, away from borders and corners. The image must not be null, so the
// tests check the pointer first where a missing picture is possible.
uint32_t CentreOf(CImage* image) { return Rgb(image->GetPixel(image->GetWidth() / 2, image->GetHeight() / 2)); }

}  // namespace

TEST(FaceImgMgr, BuiltInFacesByNumberAndGender)
{
    CFaceImgMgr faces;
    // With no such folder no face file can be found, so each number has to end at one of the two
    // built-in pictures.
    faces.SetProgramFolder("C:\\no\\such\\folder");
    const uint32_t male = MarkerColour(kStripAvatars, 0);
    const uint32_t female = MarkerColour(kStripAvatars, 1);
    // The flag is set against the expected picture where it must not matter: 0 gives the second
    // picture although female is false, while 7, -4 and 100 give the first although it is true.
    // For 123 and 124 the flag decides.
    const struct
    {
        int faceId;
        bool female;
        uint32_t expected;
    } cases[] = {
        {0, false, female}, {7, true, male},     {-4, true, male},
        {100, true, male},  {123, true, female}, {124, false, male},
    };
    for (const auto& c : cases) {
        CImage* face = faces.GetFace(c.faceId, c.female);
        ASSERT_NE(face, nullptr) << c.faceId;
        EXPECT_EQ(face->GetWidth(), 100);
        EXPECT_EQ(CentreOf(face), c.expected)
            << "face " << c.faceId << ": got " << Hex(CentreOf(face)) << ", expected " << Hex(c.expected);
        // Comparing pointers shows that the cache answered. The flag is turned round, so a cache
        // keyed by number and gender together would fail here.
        EXPECT_EQ(faces.GetFace(c.faceId, !c.female), face) << "asked again: the same picture";
    }
    // The missing file's fallback was cached under the number: the other gender gets the same.
    EXPECT_EQ(CentreOf(faces.GetFace(123, false)), female);
}

TEST(FaceImgMgr, FileFaceIsLoadedOnceAndItsGreyFormMadeFromIt)
{
    FaceFolder folder;
    ASSERT_TRUE(folder.copied) << "could not copy " << BUDDYTALK_TEST_FACE;
    CFaceImgMgr faces;
    faces.SetProgramFolder(folder.path);
    CImage* face = faces.GetFace(101, false);
    ASSERT_NE(face, nullptr);
    const uint32_t colour = CentreOf(face);
    // JPEG compression is lossy, so the decoded colour may be a little off the one the art was
    // made with; hence 4 per channel. The checks further down use the colour actually read, not
    // this constant.
    EXPECT_TRUE(Near(colour, 0x20A040, 4)) << "got " << Hex(colour) << ", expected the file's 0x20A040";

    // Gone from the disk: the cache still has it, and makes the grey form from it.
    ASSERT_TRUE(::DeleteFileA(folder.file.c_str()));
    // With the file deleted, a second load could not give this picture, and the same pointer shows
    // that none was tried.
    EXPECT_EQ(faces.GetFace(101, false), face);
    CImage* grey = faces.GetGreyFace(101, false);
    ASSERT_NE(grey, nullptr);
    EXPECT_NE(grey, face);
    // The grey form is kept by number as well: asking with the other gender must not make a second
    // one.
    EXPECT_EQ(faces.GetGreyFace(101, true), grey);
    const uint32_t greyPixel = CentreOf(grey);
    EXPECT_EQ(greyPixel, Grey(colour)) << "got " << Hex(greyPixel) << ", expected " << Hex(Grey(colour));
    // The greying has to work on a copy. Done in place, it would also turn the cached colour
    // picture grey for whoever holds its pointer.
    EXPECT_EQ(CentreOf(face), colour) << "the colour picture stays coloured";
}

TEST(FaceImgMgr, GreyFormOfABuiltInFace)
{
    CFaceImgMgr faces;
    const uint32_t male = MarkerColour(kStripAvatars, 0);
    // The grey form is asked for before the colour one, so GetGreyFace has to fetch the colour
    // picture itself. The last check then shows that this picture was left in colour.
    CImage* grey = faces.GetGreyFace(5, false);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(CentreOf(grey), Grey(male)) << "got " << Hex(CentreOf(grey)) << ", expected " << Hex(Grey(male));
    EXPECT_EQ(CentreOf(faces.GetFace(5, false)), male);
}

TEST(MakeGrey, EveryDepthTurnsGrey)
{
    // (b0, b1, b2) = (100, 200, 50) in memory: red 50, green 200, blue 100.
    CImage image24;
    ASSERT_TRUE(image24.Create(2, 2, 24));
    image24.SetPixelRGB(0, 0, 50, 200, 100);
    MakeGrey(image24);
    // (3 * 100 + 7 * 200) / 10 = 170, which is 0xAA in each channel.
    EXPECT_EQ(Rgb(image24.GetPixel(0, 0)), 0xAAAAAAu) << "got " << Hex(Rgb(image24.GetPixel(0, 0))) << ", expected 170";

    CImage image32;
    ASSERT_TRUE(image32.Create(2, 2, 32));
    image32.SetPixelRGB(1, 1, 50, 200, 100);  // other depths: (7 green + 3 red) / 10 = 155
    MakeGrey(image32);
    // (7 * 200 + 3 * 50) / 10 = 155, or 0x9B. The 24-bit weights would give 170 for the same
    // pixel, so the two branches can't be mistaken for each other.
    EXPECT_EQ(Rgb(image32.GetPixel(1, 1)), 0x9B9B9Bu) << "got " << Hex(Rgb(image32.GetPixel(1, 1))) << ", expected 155";
}

namespace {

CDC* DcOf(const wintest::MemoryCanvas& canvas) { return CDC::FromHandle(canvas.Dc()); }

}  // namespace

TEST(FaceImgMgr, LevelIconsGoLeftToRightWithTheKeyLeftOut)
{
    CFaceImgMgr faces;
    ASSERT_NE(faces.GetLevel16Image(), nullptr);
    EXPECT_EQ(faces.GetLevel16Image()->GetWidth(), 14);
    EXPECT_EQ(faces.GetLevel4Image()->GetWidth(), 12);
    EXPECT_EQ(faces.GetLevel1Image()->GetWidth(), 12);
    EXPECT_EQ(faces.GetMenuStrip()->GetHeight(), 186);
    const uint32_t sixteen = MarkerColour(kStripLevels, 3), four = MarkerColour(kStripLevels, 2),
                   one = MarkerColour(kStripLevels, 1);

    wintest::MemoryCanvas canvas(200, 40);
    // 21 is 16 + 4 + 1, one icon of each kind. With widths 14, 12 and 12 they start at x 10, 24
    // and 36, and the row ends at 48.
    faces.DrawLevel(21, DcOf(canvas), POINT{10, 5});
    faces.DrawLevel(0, DcOf(canvas), POINT{10, 25});
    const wintest::Capture pixels = canvas.Read();
    // The first three probes sit in the middle of their icons: 10 + 7, 24 + 6 and 36 + 6. The
    // other two must still show the white canvas, at the first icon's corner and at the first
    // column after the row.
    const struct
    {
        int x, y;
        uint32_t expected;
        const char* what;
    } probes[] = {
        {17, 12, sixteen, "the sixteen-level icon"}, {30, 11, four, "the four-level icon"},
        {42, 11, one, "the one-level icon"},         {10, 5, 0xFFFFFF, "the sixteen's keyed corner"},
        {48, 11, 0xFFFFFF, "after the row"},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(pixels.Pixel(probe.x, probe.y), probe.expected)
            << probe.what << " at (" << probe.x << "," << probe.y << "): got " << Hex(pixels.Pixel(probe.x, probe.y))
            << ", expected " << Hex(probe.expected);
    EXPECT_EQ(pixels.Count({0, 20, 200, 40}, 0xFFFFFF), 200 * 20) << "level 0 drew something";
    // Magenta is the key colour of the icons, so a single such pixel would mean that an icon was
    // copied whole instead of keyed.
    EXPECT_EQ(pixels.Count({0, 0, 200, 40}, 0xFF00FF), 0) << "got magenta on the canvas";
}

TEST(FaceImgMgr, HighestLevelFillsTheRowUpToTheClipOnly)
{
    CFaceImgMgr faces;
    wintest::MemoryCanvas canvas(100, 20);
    DcOf(canvas)->IntersectClipRect(0, 0, 80, 20);
    // 65535 holds 4095 sixteens, far more than fit, so the clip and not the level ends the row.
    faces.DrawLevel(65535, DcOf(canvas), POINT{10, 2});
    const wintest::Capture pixels = canvas.Read();
    const uint32_t sixteen = MarkerColour(kStripLevels, 3);
    // 14-pixel icons from x 10 while they end inside the clip at 80: five of them.
    for (int icon = 0; icon < 5; ++icon) {
        // The icons start at 10, 24, 38, 52 and 66, and the fifth ends exactly at 80. Adding 7
        // gives the middle of each.
        const int x = 10 + icon * 14 + 7;
        EXPECT_EQ(pixels.Pixel(x, 9), sixteen) << "icon " << icon << ": got " << Hex(pixels.Pixel(x, 9));
    }
    EXPECT_EQ(pixels.Count({80, 0, 100, 20}, 0xFFFFFF), 20 * 20) << "drawn beyond the clip";
}

TEST(FaceImgMgr, DrawKeyedNeedsAnImage)
{
    wintest::MemoryCanvas canvas(20, 20);
    EXPECT_FALSE(CFaceImgMgr::DrawKeyed(DcOf(canvas), 0, 0, 10, 10, nullptr, 0, 0));
    CFaceImgMgr faces;
    // The 12 by 12 icon covers 2 to 13 both ways, so the pixel read at (8, 8) lies well inside it.
    EXPECT_TRUE(CFaceImgMgr::DrawKeyed(DcOf(canvas), 2, 2, 12, 12, faces.GetLevel1Image(), 0, 0));
    EXPECT_EQ(canvas.Read().Pixel(8, 8), MarkerColour(kStripLevels, 1));
}

// The log file from an earlier run is removed first, since its lines could satisfy the searches
// below even if nothing were written now.
TEST(CatchAll, AFailureIsLoggedUnderItsSourceAndThrownOnAsOne)
{
    ::DeleteFileA("exception.txt");
    int thrown = 0;
    try {
        // The lambda only throws, so its int result has to be spelled out. The runtime_error must
        // arrive as the int 1; any other type would pass the catch below and fail the test.
        GuardedCallFrom("buddytalkDlg", 321, []() -> int { throw std::runtime_error("boom"); });
    } catch (int value) {
        thrown = value;
    }
    EXPECT_EQ(thrown, 1);
    const std::string log = wintest::JoinLines(wintest::ReadLines("exception.txt"));
    EXPECT_NE(log.find("File = buddytalkDlg"), std::string::npos) << "got " << log;
    EXPECT_NE(log.find(" Line = 321"), std::string::npos) << "got " << log;
    EXPECT_NE(log.find("Date="), std::string::npos) << "got " << log;
    ::DeleteFileA("exception.txt");
}
