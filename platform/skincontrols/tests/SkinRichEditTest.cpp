// The skinned rich edit under Wine: text in formats, tags shown as pictures (probed pixel by pixel
// on generated marker GIFs) and given back as tags, pictures at the caret, and conversation
// files saved and loaded back, missing, cut at every length and made of random bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MarkerColour.h"
#include "SkinControls.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

// The generated faces (tests/CMakeLists.txt): 001 to 003 marker GIFs of strips 10 to 12, 004 a GIF
// the walker refuses, 005 missing.
const char* const kFaces = SKIN_FACES;
// Half of each is added to a picture's corner to probe its middle, 10 right and 8 down.
const int kFaceWidth = 20;
const int kFaceHeight = 16;

// Face 1 was made from marker strip 10 and face 3 from strip 12, hence the 9.
uint32_t FaceColour(int number) { return MarkerColour(9 + number, 0); }

// Builds a format whose mask also names the four effects, so that an effect missing from the
// argument is switched off and not left as it was. The face must fit szFaceName with its
// terminator, 32 bytes in all, since strcpy does not check.
CHARFORMAT2A Format(COLORREF colour, int height, DWORD effects = 0, const char* face = "\xcb\xce\xcc\xe5")
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    format.dwMask =
        CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    format.crTextColor = colour;
    format.yHeight = height;
    format.dwEffects = effects;
    format.bCharSet = GB2312_CHARSET;
    std::strcpy(format.szFaceName, face);
    return format;
}

// The process id keeps test runs going on at the same time apart. GetTempPath ends its answer with
// a backslash, so the name follows directly.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "skinrichedit_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

// The control's text as GBK bytes. With tags a picture of the folder comes back as its tag,
// without them it is left out.
std::string Text(CSkinRichEdit& edit, bool withTags = true)
{
    CString text;
    edit.GetTranslateText(text, withTags);
    return std::string((LPCSTR)text, static_cast<size_t>(text.GetLength()));
}

// A 12 by 12 bitmap of one colour.
void FillBitmap(CBitmap& bitmap, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    // Made for the screen DC, because a new memory DC holds a monochrome bitmap and would give
    // another of that kind. The CBitmap owns the handle from here on.
    bitmap.Attach(CreateCompatibleBitmap(screen, 12, 12));
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap.GetSafeHandle());
    RECT all{0, 0, 12, 12};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    // The bitmap must leave the memory DC before others use it, as it can be selected into one DC
    // at a time.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Replaces the whole file: CREATE_ALWAYS empties an old one first, so a shorter content written to
// the same path keeps no tail of the longer one before it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A file that cannot be opened gives an empty vector. Two such files would compare equal, so the
// tests assert that saving worked before they compare.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

// Holds a popup window with a read-only rich edit on it. Tests that probe a second control hide
// the first one before, because Create puts both at the same place by default. Files named through
// File are deleted after the test.
class SkinRichEditTest : public ::testing::Test
{
protected:
    // The pictures are OLE objects in the rich edit, which need OLE running on this thread. It is
    // started once for all tests of the class and ended after the last.
    static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    static void TearDownTestSuite() { OleUninitialize(); }

    SkinRichEditTest() : m_window("skin rich edit", 420, 320, {}, WS_POPUP | WS_VISIBLE) {}

    void SetUp() override
    {
        SetWindowPos(m_window.Handle(), HWND_TOP, 40, 40, 420, 320, SWP_SHOWWINDOW);
        ASSERT_TRUE(Create(m_edit, ES_READONLY));
    }
    void TearDown() override
    {
        // Deleting a path that was never written just fails, which does no harm here.
        for (const std::string& path : m_files)
            DeleteFileA(path.c_str());
    }

    // Makes a rich edit ready for the tests, editable with style 0 or locked with ES_READONLY. The
    // background can be set only once the window exists. The folder counts 30 tags, which is why
    // <031> stays text throughout.
    bool Create(CSkinRichEdit& edit, DWORD style, int top = 0)
    {
        const DWORD common = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
        if (!edit.Create(common | style, CRect(0, top, 400, top + 300), CWnd::FromHandle(m_window.Handle()), 1006))
            return false;
        edit.SetBackgroundColor(FALSE, RGB(255, 255, 255));
        edit.SetPath(kFaces, 30);
        return true;
    }

    // The path is noted before the file exists, so it is removed even if an assertion ends the
    // test early.
    std::string File(const char* name)
    {
        m_files.push_back(TempPath(name));
        return m_files.back();
    }

    // GetIRichEditOle hands out a counted reference that has to be released. A missing interface
    // gives -1, which cannot be taken for a control without pictures.
    LONG ObjectCount(CSkinRichEdit& edit)
    {
        IRichEditOle* ole = edit.GetIRichEditOle();
        const LONG count = ole ? ole->GetObjectCount() : -1;
        if (ole)
            ole->Release();
        return count;
    }

    // The colour shown inside the picture at character position cp.
    uint32_t PictureColourAt(CSkinRichEdit& edit, long cp)
    {
        const CPoint at = edit.GetCharPos(cp);
        const wintest::Capture capture = wintest::Capture::FromWindow(edit.m_hWnd);
        return capture.Pixel(at.x + kFaceWidth / 2, at.y + kFaceHeight / 2);
    }

    wintest::TestWindow m_window;
    CSkinRichEdit m_edit;
    std::vector<std::string> m_files;
};

TEST_F(SkinRichEditTest, InsertStringAppendsEachPieceInItsFormat)
{
    struct Piece
    {
        const char* text;
        CHARFORMAT2A format;
    } pieces[] = {
        {"ann  (2010-02-02 13:15:19)\n", Format(0x408000, 200)},
        {"\xc4\xe3\xba\xc3", Format(RGB(255, 0, 0), 300, CFE_BOLD | CFE_ITALIC, "\xbf\xac\xcc\xe5_GB2312")},
        {"under", Format(RGB(0, 0, 255), 240, CFE_UNDERLINE | CFE_STRIKEOUT)},
    };
    // The caret is put at the start on purpose: the pieces must still land at the end.
    m_edit.SetSel(0, 0);
    for (Piece& piece : pieces)
        m_edit.InsertString(piece.text, piece.format);
    EXPECT_EQ(Text(m_edit), "ann  (2010-02-02 13:15:19)\r\n\xc4\xe3\xba\xc3under");
    // Positions count characters, not bytes. The header has 26 and its line break counts as one,
    // so the second piece starts at 27; its four bytes are two Chinese characters, so the third
    // starts at 29.
    const long starts[] = {0, 27, 29};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pieces[i].text);
        m_edit.SetSel(starts[i], starts[i] + 1);
        CHARFORMAT2A got{};
        // The control tells the versions of the structure apart by this size, so it must be set
        // before the call.
        got.cbSize = sizeof got;
        m_edit.GetSelectionCharFormat(got);
        EXPECT_EQ(got.crTextColor, pieces[i].format.crTextColor)
            << "got " << Hex(got.crTextColor) << ", expected " << Hex(pieces[i].format.crTextColor);
        EXPECT_EQ(got.yHeight, pieces[i].format.yHeight) << "got " << got.yHeight;
        // The low four bits are bold, italic, underline and strikeout; other effects the control
        // may report are not compared.
        EXPECT_EQ(got.dwEffects & 0xF, pieces[i].format.dwEffects) << "got " << (got.dwEffects & 0xF);
        EXPECT_STREQ(got.szFaceName, pieces[i].format.szFaceName);
    }
}

// An append holds the painting while its pieces go in: a shown control must come out shown with
// the new content still to paint, a hidden one must stay hidden (WM_SETREDRAW TRUE would show it).
TEST_F(SkinRichEditTest, AppendsLeaveTheControlShownAsItWasWithItsContentToPaint)
{
    const CHARFORMAT2A format = Format(0x408000, 200);
    const struct
    {
        const char* what;
        bool shown;
        bool translate;
    } cases[] = {
        {"InsertString, shown", true, false},
        {"TranslateInsert, shown", true, true},
        {"InsertString, hidden", false, false},
        {"TranslateInsert, hidden", false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        m_edit.ShowWindow(test.shown ? SW_SHOWNA : SW_HIDE);
        wintest::PumpMessages(0);
        // Nothing is left to paint at this point, so an update region found below can come only
        // from the append.
        m_edit.ValidateRect(nullptr);
        if (test.translate)
            m_edit.TranslateInsert("more <001>\n", 11, &format);
        else
            m_edit.InsertString("more\n", format);
        // WM_SETREDRAW works through this very style bit: FALSE clears it and TRUE sets it. The
        // bit therefore shows both an append that never switched painting on again and one that
        // made a hidden control visible.
        const bool visible = (m_edit.GetStyle() & WS_VISIBLE) != 0;
        EXPECT_EQ(visible, test.shown) << "got " << visible << ", expected " << test.shown;
        // A hidden window gathers no update region, so there is nothing to ask for.
        if (test.shown) {
            RECT update{};
            EXPECT_TRUE(::GetUpdateRect(m_edit.m_hWnd, &update, FALSE)) << "got nothing to paint";
        }
    }
}

TEST_F(SkinRichEditTest, TagsBecomePicturesAndComeBackExactly)
{
    const std::string text = "a<001>b<002><004><005><031>c<003>\n";
    m_edit.TranslateInsert(text.c_str(), static_cast<int>(text.size()), nullptr);
    EXPECT_EQ(ObjectCount(m_edit), 3) << "a refused file, a missing one and a tag beyond the folder stay text";
    // Pictures at 1 ("a" before), 3 and 20 (after "<004><005><031>c").
    const struct
    {
        long cp;
        int face;
    } pictures[] = {{1, 1}, {3, 2}, {20, 3}};
    // A picture takes one character, a tag left as text takes five. After the picture at 3 the
    // three tags fill 4 to 18 and the c stands at 19, which puts the last picture at 20.
    for (const auto& picture : pictures) {
        const uint32_t got = PictureColourAt(m_edit, picture.cp);
        EXPECT_EQ(got, FaceColour(picture.face))
            << "picture at " << picture.cp << ": got " << Hex(got) << ", expected " << Hex(FaceColour(picture.face));
    }
    EXPECT_EQ(Text(m_edit), "a<001>b<002><004><005><031>c<003>\r\n");
    // Tags that never became pictures are ordinary text and stay even when tags are not asked for.
    EXPECT_EQ(Text(m_edit, false), "ab<004><005><031>c\r\n");
    // A second append keeps the first.
    m_edit.TranslateInsert("<002>", 5, nullptr);
    EXPECT_EQ(Text(m_edit), "a<001>b<002><004><005><031>c<003>\r\n<002>");
    m_edit.OnClearAll();
    EXPECT_EQ(Text(m_edit), "");
    EXPECT_EQ(ObjectCount(m_edit), 0);
}

TEST_F(SkinRichEditTest, PicturesGoInAtTheCaret)
{
    // The second control lies over the same area, so the first is taken out of the way before
    // pixels are probed.
    m_edit.ShowWindow(SW_HIDE);
    CSkinRichEdit input;
    ASSERT_TRUE(Create(input, 0));
    input.SetWindowText("xy");
    input.SetSel(1, 1);
    EXPECT_TRUE(input.InsertGif("<003>"));
    EXPECT_EQ(Text(input), "x<003>y");
    EXPECT_EQ(PictureColourAt(input, 1), FaceColour(3));
    long start = 0, end = 0;
    input.GetSel(start, end);
    // The caret stood at 1 and a picture is one character long, so it moves to 2 with no selection
    // left.
    EXPECT_EQ(start, 2) << "the caret goes on after the picture";
    EXPECT_EQ(end, 2);
    // A tag without a picture goes in as its text.
    input.SetSel(0, 0);
    EXPECT_TRUE(input.InsertGif("<031>"));
    EXPECT_EQ(Text(input), "<031>x<003>y");
    // A bitmap of the caller's, copied: it shows after the caller's copy is gone, and has no tag.
    {
        CBitmap bitmap;
        FillBitmap(bitmap, RGB(0, 200, 0));
        // The five characters of <031> come first, so position 5 lies between that text and the x.
        input.SetSel(5, 5);
        EXPECT_TRUE(input.InsertImage(&bitmap));
    }
    EXPECT_EQ(ObjectCount(input), 2);
    const CPoint at = input.GetCharPos(5);
    const wintest::Capture capture = wintest::Capture::FromWindow(input.m_hWnd);
    // The middle of the 12 by 12 bitmap.
    EXPECT_EQ(capture.Pixel(at.x + 6, at.y + 6), 0x00C800u) << "got " << Hex(capture.Pixel(at.x + 6, at.y + 6));
    EXPECT_EQ(Text(input), "<031>x<003>y") << "a picture of no tag is left out of the text";
}

// The content mixes formats, Chinese text and pictures, goes through a file into a second control
// and is compared in three ways: as text, as a second saved file byte for byte, and by what the
// control shows.
TEST_F(SkinRichEditTest, ASavedConversationLoadsBackUnchanged)
{
    m_edit.InsertString("ann  (2010-02-02 13:15:19)\n", Format(0x408000, 200));
    const std::string chinese = "\xc4\xe3\xba\xc3<001>\xca\xc0\xbd\xe7<002>!\n";
    CHARFORMAT2A peer = Format(RGB(200, 0, 100), 280, CFE_BOLD | CFE_UNDERLINE, "\xbf\xac\xcc\xe5_GB2312");
    m_edit.TranslateInsert(chinese.c_str(), static_cast<int>(chinese.size()), &peer);
    CHARFORMAT2A other = Format(RGB(0, 0, 0), 180, CFE_ITALIC | CFE_STRIKEOUT);
    m_edit.TranslateInsert("tail <003>", 10, &other);
    const std::string saved = File("saved.dat");
    ASSERT_TRUE(m_edit.SaveMessage(saved.c_str()));

    m_edit.ShowWindow(SW_HIDE);
    CSkinRichEdit loaded;
    ASSERT_TRUE(Create(loaded, ES_READONLY));
    ASSERT_TRUE(loaded.LoadMessage(saved.c_str()));
    EXPECT_EQ(Text(loaded), Text(m_edit));
    EXPECT_EQ(ObjectCount(loaded), 3);
    // Saved again, the loaded content gives the same file: text, every format and every picture.
    const std::string again = File("again.dat");
    ASSERT_TRUE(loaded.SaveMessage(again.c_str()));
    // The comparison of bytes covers what the text cannot show, such as a size or an effect lost
    // in loading.
    EXPECT_TRUE(ReadBytes(saved) == ReadBytes(again)) << "the loaded content differs from the saved one";
    // And it looks the same: the peer's colour on the first character, the first picture's colour.
    loaded.SetSel(27, 28);
    CHARFORMAT2A got{};
    got.cbSize = sizeof got;
    loaded.GetSelectionCharFormat(got);
    EXPECT_EQ(got.crTextColor, peer.crTextColor) << "got " << Hex(got.crTextColor);
    EXPECT_EQ(got.yHeight, 280);
    EXPECT_STREQ(got.szFaceName, "\xbf\xac\xcc\xe5_GB2312");
    loaded.SetSel(0, 0);
    // The header takes positions 0 to 26 and the two Chinese characters 27 and 28, so the first
    // picture is at 29.
    EXPECT_EQ(PictureColourAt(loaded, 29), FaceColour(1));
}

// The caret stands at the end of a loaded file, also after a picture of no tag: a picture put in
// at the caret then goes after it and replaces nothing.
TEST_F(SkinRichEditTest, ALoadedFileLeavesTheCaretAfterItsLastPicture)
{
    m_edit.InsertString("ab", Format(0, 200));
    CBitmap bitmap;
    FillBitmap(bitmap, RGB(0, 200, 0));
    // Position 2 is the end of the text, so the bitmap is the last thing in the saved file.
    m_edit.SetSel(2, 2);
    ASSERT_TRUE(m_edit.InsertImage(&bitmap));
    const std::string saved = File("last_picture.dat");
    ASSERT_TRUE(m_edit.SaveMessage(saved.c_str()));
    m_edit.ShowWindow(SW_HIDE);
    CSkinRichEdit loaded;
    ASSERT_TRUE(Create(loaded, 0));
    ASSERT_TRUE(loaded.LoadMessage(saved.c_str()));
    EXPECT_TRUE(loaded.InsertGif("<001>"));
    // Text alone would not show a replaced bitmap, since it has no tag; the count of two does.
    EXPECT_EQ(ObjectCount(loaded), 2);
    EXPECT_EQ(Text(loaded), "ab<001>");
}

TEST_F(SkinRichEditTest, AMissingFileLeavesTheControlEmpty)
{
    m_edit.TranslateInsert("old <001>", 9, nullptr);
    // A failed load still drops the old content, text and pictures alike. The path is never
    // created, so it needs no entry in the list of files to delete.
    EXPECT_FALSE(m_edit.LoadMessage(TempPath("missing.dat").c_str()));
    EXPECT_EQ(Text(m_edit), "");
    EXPECT_EQ(ObjectCount(m_edit), 0);
}

TEST_F(SkinRichEditTest, DamagedFilesLoadTheirWholeRunsAndNothingElse)
{
    m_edit.InsertString("head\n", Format(0x408000, 200));
    m_edit.TranslateInsert("<001>x<002>", 11, nullptr);
    m_edit.InsertString("end", Format(RGB(0, 0, 255), 240));
    const std::string saved = File("whole.dat");
    ASSERT_TRUE(m_edit.SaveMessage(saved.c_str()));
    const std::string full = Text(m_edit);
    const std::vector<uint8_t> bytes = ReadBytes(saved);
    // The file must at least hold the eight header bytes copied into the random files below.
    ASSERT_GT(bytes.size(), 16u);
    const std::string cut = File("cut.dat");
    CSkinRichEdit loaded;
    ASSERT_TRUE(Create(loaded, ES_READONLY));
    // One control takes all the cuts in turn, so each load also has to replace what the one before
    // it left.
    for (size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE("length " + std::to_string(size));
        WriteBytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
        // The load reports failure although the runs before the cut are shown.
        EXPECT_FALSE(loaded.LoadMessage(cut.c_str()));
        const std::string got = Text(loaded);
        // Compares the loaded text with as many characters from the start of the full one. A text
        // longer than the full one fails as well, because the piece compared is then shorter.
        EXPECT_EQ(full.compare(0, got.size(), got), 0) << "got " << got << ", expected a beginning of " << full;
    }
    std::mt19937 random(1102);
    for (int i = 0; i < 60; ++i) {
        std::vector<uint8_t> noise(random() % 400);
        for (uint8_t& byte : noise)
            byte = static_cast<uint8_t>(random());
        // Every second file gets the good header if it has room, so that its random records are
        // read; the others are mostly refused at the header.
        if (i % 2 && noise.size() >= 8)
            std::copy(bytes.begin(), bytes.begin() + 8, noise.begin());
        WriteBytes(cut, noise);
        // No result is expected of random content; the loop is there to show that loading it does
        // not crash.
        loaded.LoadMessage(cut.c_str());
    }
}

// The context menu runs its own loop: a timer of this thread picks an item there by keyboard.
std::vector<UINT> g_menuKeys;
// A timer callback gets no data of its own, so the keys wait in the global list. The timer fires
// again every 50 ms until a window of the menu class #32768 exists.
VOID CALLBACK PressMenuKeys(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = FindWindowA("#32768", nullptr);
    if (!menu)
        return;
    // Stopped before the keys are posted, so that they go to the menu once.
    KillTimer(nullptr, timer);
    for (UINT key : g_menuKeys)
        PostMessageA(menu, WM_CHAR, key, 0);
}

TEST_F(SkinRichEditTest, TheContextMenuOffersWhatTheControlAllows)
{
    m_edit.InsertString("hello", Format(0, 200));
    m_edit.SetSel(0, 0);
    // The menu is placed in screen coordinates, so the client point is converted first.
    POINT point{20, 10};
    ClientToScreen(m_edit.m_hWnd, &point);
    // Read-only: "cut" (&T) is grey and does nothing, even with a selection...
    m_edit.SetSel(0, 2);
    g_menuKeys = {'t'};
    // Must be set before the menu opens: the next call comes back only when the menu has closed.
    SetTimer(nullptr, 0, 50, PressMenuKeys);
    m_edit.ShowContextMenu(CPoint(point.x, point.y));
    EXPECT_EQ(Text(m_edit), "hello");
    // ...and "select all" (&A) works.
    m_edit.SetSel(0, 0);
    g_menuKeys = {'a'};
    SetTimer(nullptr, 0, 50, PressMenuKeys);
    m_edit.ShowContextMenu(CPoint(point.x, point.y));
    long start = -1, end = -1;
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The control may count its closing paragraph mark as selected, so the end can lie beyond 5.
    EXPECT_GE(end, 5) << "got " << start << "-" << end << ", expected the whole text selected";

    // A right click on an editable control with a selection: "cut" (&T) works there.
    m_edit.ShowWindow(SW_HIDE);
    CSkinRichEdit input;
    ASSERT_TRUE(Create(input, 0));
    input.SetWindowText("abcdef");
    input.SetSel(1, 3);
    g_menuKeys = {'t'};
    SetTimer(nullptr, 0, 50, PressMenuKeys);
    // Sending the message waits until the menu has closed, so the text can be checked straight
    // away. The selection from 1 to 3 is "bc", which leaves "adef".
    input.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(input.m_hWnd), MAKELPARAM(point.x, point.y));
    EXPECT_EQ(Text(input), "adef") << "cut takes the selection out";
}

}  // namespace
