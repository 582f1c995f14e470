// The window-free parts of the library: CString over GBK text, the value types, run-time
// classes, the common dialogs' inputs and results, and the application's settings.
#include "mfc/afxwin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Copies by the stored length, not up to the first zero, so comparisons see the exact bytes and do
// not rest on CString's own operators.
std::string Bytes(const CString& s) { return std::string(s.GetString(), (size_t)s.GetLength()); }

// ---- CString

TEST(CStringTest, FormatKeepsGbkBytesAndCountsWidthInBytes)
{
    CString line;
    line.Format("%s进入了%d号桌", "张三", 5);
    // The expected text is split around the digit because a hex escape takes in every hex digit
    // that follows: "\xCB5" would be read as one escape.
    EXPECT_EQ(Bytes(line), std::string("\xD5\xC5\xC8\xFD\xBD\xF8\xC8\xEB\xC1\xCB"
                                       "5"
                                       "\xBA\xC5\xD7\xC0"))
        << "got " << Bytes(line);
    // Seven double-byte characters and one digit: 7 * 2 + 1 = 15.
    EXPECT_EQ(line.GetLength(), 15);

    CString padded;
    padded.Format("[%-6s]", "王五");  // four bytes of text, two of padding
    EXPECT_EQ(Bytes(padded), std::string("[\xCD\xF5\xCE\xE5  ]"));

    // Longer than any fixed buffer a formatter might start with.
    CString longText;
    longText.Format("%s|%s", std::string(3000, 'a').c_str(), "尾");
    // The length also proves that nothing was cut: 3000 letters, one bar and one double-byte
    // character.
    EXPECT_EQ(longText.GetLength(), 3000 + 1 + 2);
    EXPECT_EQ(longText.Right(2), CString("尾"));

    CString appended("x=");
    appended.AppendFormat("%d,%s", -7, "七");
    EXPECT_EQ(appended, CString("x=-7,七"));
}

// One search in both directions. The expected results are byte indexes, with -1 for a character
// that does not occur.
struct FindCase
{
    const char* text;
    char ch;
    int find;
    int reverseFind;
};

TEST(CStringTest, SearchesStepOverDoubleByteCharacters)
{
    // 0x81 0x5C is one GBK character whose trail byte is '\\'; 0x81 0x7C ends in '|'.
    const FindCase cases[] = {
        {"\x81\x5C", '\\', -1, -1},
        {"\x81\x5C\\a", '\\', 2, 2},
        {"a\\\x81\x5C"
         "b\\",
         '\\', 1, 5},
        {"\x81\x7C|", '|', 2, 2},
        {"abc", 'z', -1, -1},
    };
    // In the third case the bytes are 'a' at 0, a backslash at 1, the pair 0x81 0x5C at 2 and 3,
    // 'b' at 4 and a backslash at 5. Find gives 1 and ReverseFind 5, never 3. The byte 0x5C alone
    // does not tell whether it is a backslash or a trail byte; that depends on what comes before
    // it.
    for (const FindCase& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Find(c.ch), c.find) << "Find in " << c.text;
        EXPECT_EQ(s.ReverseFind(c.ch), c.reverseFind) << "ReverseFind in " << c.text;
    }
    // The folder name ends in 0x5C right before the real separator. The pair fills bytes 3 and 4,
    // the separator is byte 5, and Mid(6) is the file name.
    CString path("C:\\\x81\x5C\\name.txt");
    EXPECT_EQ(path.Mid(path.ReverseFind('\\') + 1), CString("name.txt"));
    EXPECT_EQ(CString("\x81\x5C"
                      "x\\")
                  .FindOneOf("\\/"),
              3);
    EXPECT_EQ(CString("\x81\x5C\\").Find("\\"), 2) << "a substring search must not start on a trail byte";

    CString replaced("\x81\x7C|\x81\x7C|");
    // A replacement byte by byte would count 4 and break both double-byte characters; only the two
    // real bars may change.
    EXPECT_EQ(replaced.Replace('|', '#'), 2);
    EXPECT_EQ(Bytes(replaced), std::string("\x81\x7C#\x81\x7C#"));
    // The return value is the number of characters removed; the trail byte 0x5C stays.
    EXPECT_EQ(CString("\x81\x5C\\").Remove('\\'), 1);
}

TEST(CStringTest, SubstringsCountBytesAndClampAtTheEnds)
{
    CString s("abcdef");
    EXPECT_EQ(s.Left(2), CString("ab"));
    // A negative count gives an empty string and one past the end gives the whole string; neither
    // is an error.
    EXPECT_EQ(s.Left(-1), CString(""));
    EXPECT_EQ(s.Left(99), CString("abcdef"));
    EXPECT_EQ(s.Mid(4), CString("ef"));
    EXPECT_EQ(s.Mid(2, 2), CString("cd"));
    EXPECT_EQ(s.Mid(10), CString(""));
    // The start is raised to 0 but the count stays 2. Counting from -3 instead would leave
    // nothing.
    EXPECT_EQ(s.Mid(-3, 2), CString("ab"));
    EXPECT_EQ(s.Right(3), CString("def"));
    // Two bytes are one GBK character here, so callers that cut Chinese text must pick counts that
    // fall between characters.
    EXPECT_EQ(CString("好友").Left(2), CString("好"));
}

TEST(CStringTest, CompareNoCaseIgnoresAsciiCaseOnly)
{
    EXPECT_EQ(CString("Player1").CompareNoCase("pLAYER1"), 0);
    // Case has to be folded before ordering: by raw bytes 'a' (97) sorts after 'A' (65), and the
    // result would be positive.
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_NE(CString("好友").CompareNoCase("陌生人"), 0);
    EXPECT_EQ(CString("黑名单").CompareNoCase("黑名单"), 0);
}

TEST(CStringTest, BufferRoundTrip)
{
    CString s("old");
    // The pointer is for direct writing up to the size asked for. The string does not know its new
    // length until ReleaseBuffer, which without an argument looks for the terminating zero; here
    // it finds 8 bytes.
    char* buffer = s.GetBuffer(32);
    std::snprintf(buffer, 32, "%s", "新的文本");
    s.ReleaseBuffer();
    EXPECT_EQ(s, CString("新的文本"));
    EXPECT_EQ(s.GetLength(), 8);

    // The buffer is asked for again because a pointer from before ReleaseBuffer must not be used
    // for further writing.
    buffer = s.GetBuffer(10);
    buffer[3] = 'Z';
    s.ReleaseBuffer(4);  // an explicit length keeps bytes past an early zero out
    EXPECT_EQ(s.GetLength(), 4);

    // A null pointer is accepted and gives an empty string.
    CString fromPointer = (const char*)nullptr;
    EXPECT_TRUE(fromPointer.IsEmpty());
    const char* asPointer = CString("x");
    EXPECT_NE(asPointer, nullptr);
}

TEST(CStringTest, TrimAndTokenize)
{
    CString s("  \t好 友 \r\n");
    // Only the ends are trimmed; the space between the two characters stays.
    s.Trim();
    EXPECT_EQ(s, CString("好 友"));
    CString list("a#b##c");
    int position = 0;
    std::string seen;
    // The end shows in the position, which turns -1 only on the call that finds no further token,
    // so the last one, "c", is still seen. Neighbouring separators count as one: "b##c" gives no
    // empty token.
    for (CString token = list.Tokenize("#", position); position != -1; token = list.Tokenize("#", position))
        seen += std::string(token) + ";";
    EXPECT_EQ(seen, "a;b;c;");
}

// ---- CRect, CPoint, CSize

TEST(GeometryTest, RectOperatorsAndMappingHelpers)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_EQ(r + CPoint(5, -5), CRect(15, 15, 115, 65));
    // MoveToXY changes the rectangle in place, so it works on a copy; r is needed unchanged below.
    CRect moved = r;
    moved.MoveToXY(0, 0);
    EXPECT_EQ(moved, CRect(0, 0, 100, 50));
    // The intersection takes the larger left and top and the smaller right and bottom: 100, 60,
    // 110, 70. The union in the next check is the smallest rectangle around both, including the
    // gap between them.
    EXPECT_EQ(r & CRect(100, 60, 200, 200), CRect(100, 60, 110, 70));
    EXPECT_EQ(r | CRect(0, 0, 1, 1), CRect(0, 0, 110, 70));
    EXPECT_TRUE((r & CRect(200, 200, 300, 300)).IsRectEmpty());
    // Each side moves inwards by its own amount: 10 + 1, 20 + 2, 110 - 3, 70 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(11, 22, 107, 66));
    EXPECT_TRUE(r.PtInRect(CPoint(11, 22)));
    EXPECT_FALSE(r.PtInRect(CPoint(107, 22))) << "right edge is outside";
    // The low word of the packed value is 0xFFFB; read as unsigned it would be 65531 instead of
    // -5. Mouse positions left of a window arrive this way.
    EXPECT_EQ(CPoint(MAKELPARAM(-5, 7)), CPoint(-5, 7)) << "packed coordinates are signed";
    EXPECT_EQ(CPoint(3, 4) - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

// ---- run-time classes

class CShape : public CObject
{
    // Gives the class run-time type information only. CSquare's DECLARE_DYNCREATE adds a factory
    // as well, which needs a default constructor.
    DECLARE_DYNAMIC(CShape)
};
// The second argument links the class to its base; IsKindOf follows this chain, so it must name
// the real base class.
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape
{
    DECLARE_DYNCREATE(CSquare)
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(RuntimeClassTest, KindOfFactoryAndNames)
{
    CSquare square;
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CObject)));
    // The chain is followed upwards only: a base object is not of the derived kind.
    EXPECT_FALSE(CShape().IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_STREQ(square.GetRuntimeClass()->m_lpszClassName, "CSquare");

    // CreateObject hands over a new object as a plain pointer; the unique_ptr takes ownership and
    // deletes it through CObject.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CSquare)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr) << "a dynamic-only class has no factory";
    // The lookup by name finds classes of this test and of the library alike, and gives null for
    // an unknown name.
    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName("CDialog"), RUNTIME_CLASS(CDialog));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // The static type is only CObject, so both casts below are decided by the run-time class:
    // CShape lies on CSquare's chain, CWnd does not.
    CObject* asObject = made.get();
    EXPECT_NE(DYNAMIC_DOWNCAST(CShape, asObject), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CWnd, asObject), nullptr);
}

// ---- common dialogs: what goes in and what comes out, without showing them

TEST(CommonDialogTest, FileDialogFilterAndNameParts)
{
    // "记" is 0xBC 0xC7; 0x81 0x7C ends in '|' and must survive the filter conversion.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "记录文件 (*.txt)|*.txt|\x81\x7C (*.log)|*.log||");
    const char* filter = dialog.m_ofn.lpstrFilter;
    ASSERT_NE(filter, nullptr);
    std::string parts;
    // Windows expects the filter as zero-terminated strings one after another, closed by an empty
    // one. The final "||" becomes that double zero, which is where this loop stops.
    for (const char* part = filter; *part; part += std::strlen(part) + 1)
        parts += std::string(part) + "\n";
    EXPECT_EQ(parts, std::string("记录文件 (*.txt)\n*.txt\n\x81\x7C (*.log)\n*.log\n"));
    // Masked, because other flags may be set as well; only the two given must have arrived.
    EXPECT_EQ(dialog.m_ofn.Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(dialog.m_ofn.lpstrDefExt, nullptr);

    // Plays the part of a user's choice by writing the path where the dialog would put it. Only
    // the text is written, no offsets into it, so the name parts have to come from the path
    // itself.
    std::strcpy(dialog.m_ofn.lpstrFile, "C:\\聊天\\\x81\x5C"
                                        "1.txt");
    EXPECT_EQ(dialog.GetPathName(), CString("C:\\聊天\\\x81\x5C"
                                            "1.txt"));
    // Taking the trail byte 0x5C for a separator would give just "1.txt".
    EXPECT_EQ(dialog.GetFileName(), CString("\x81\x5C"
                                            "1.txt"));
    EXPECT_EQ(dialog.GetFileExt(), CString("txt"));
    EXPECT_EQ(dialog.GetFileTitle(), CString("\x81\x5C"
                                             "1"));
    // The folder comes without its trailing backslash.
    EXPECT_EQ(dialog.GetFolderPath(), CString("C:\\聊天"));
}

TEST(CommonDialogTest, FontDialogGivesTheSixtyByteCharacterFormat)
{
    static_assert(sizeof(CHARFORMATA) == 60);
    LOGFONTA font{};
    // A negative height means the height of the characters themselves in pixels, a positive one
    // that of the whole cell.
    font.lfHeight = -14;
    font.lfWeight = FW_BOLD;
    font.lfItalic = TRUE;
    font.lfCharSet = 136;
    std::strcpy(font.lfFaceName, "宋体");
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS);
    dialog.m_cf.rgbColors = RGB(10, 20, 30);
    // Left uninitialised: GetCharFormat has to fill the structure, including its size.
    CHARFORMATA format;
    dialog.GetCharFormat(format);
    EXPECT_EQ(format.cbSize, 60u);
    EXPECT_STREQ(format.szFaceName, "宋体");
    EXPECT_EQ(format.bCharSet, 136);
    EXPECT_EQ(format.crTextColor, RGB(10, 20, 30));
    // Underline is part of the mask so that an effect nobody asked for would show.
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), (DWORD)(CFE_BOLD | CFE_ITALIC));
    EXPECT_EQ(format.dwMask & (CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD),
              (DWORD)(CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD));
    // 14 pixels at the screen's resolution, in twips.
    HDC screen = GetDC(nullptr);
    // 720 over the resolution gives tenths of a point, and doubling makes twentieths, which are
    // twips. At 96 dpi: 14 * 720 / 96 = 105, or 10.5 points, or 210 twips. The rounding happens at
    // tenths of a point, so multiplying by 1440 at once could differ by one twip.
    int expectedTwips = MulDiv(14, 720, GetDeviceCaps(screen, LOGPIXELSY)) * 2;
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(format.yHeight, expectedTwips);
}

// ---- application settings

class SettingsTest : public ::testing::Test
{
protected:
    // A new application object for each test, so a registry key set in one does not carry over to
    // the next.
    CWinApp app{"MfcSettingsTest"};
};

TEST_F(SettingsTest, RegistryProfileRoundTripsAndDefaults)
{
    // Has to come before the first read or write: it decides that the settings go to the registry
    // and not to an ini file.
    app.SetRegistryKey("GameSuiteTests");
    EXPECT_STREQ(app.m_pszProfileName, "MfcSettingsTest");
    app.WriteProfileString("GameOption", nullptr, nullptr);  // start from an empty section
    EXPECT_EQ(app.GetProfileInt("GameOption", "CardSpace", 18), 18u);
    EXPECT_EQ(app.GetProfileString("GameOption", "strVideo", "无"), CString("无"));
    // 24 differs from the default 18 passed below, so a failed read cannot pass for a stored
    // value.
    ASSERT_TRUE(app.WriteProfileInt("GameOption", "CardSpace", 24));
    ASSERT_TRUE(app.WriteProfileString("GameOption", "strVideo", "摄像头一"));
    EXPECT_EQ(app.GetProfileInt("GameOption", "CardSpace", 18), 24u);
    EXPECT_EQ(app.GetProfileString("GameOption", "strVideo"), CString("摄像头一"));
    // A string value is not an integer: the default comes back.
    EXPECT_EQ(app.GetProfileInt("GameOption", "strVideo", 5), 5u);
    ASSERT_TRUE(app.WriteProfileInt("GameOption", "Negative", -3));
    // GetProfileInt returns an unsigned value, so -3 comes back as 4294967293 and needs the cast.
    EXPECT_EQ((int)app.GetProfileInt("GameOption", "Negative", 0), -3);
    // A null key removes the whole section, which also leaves nothing behind for the next run.
    app.WriteProfileString("GameOption", nullptr, nullptr);
    EXPECT_EQ(app.GetProfileInt("GameOption", "CardSpace", 18), 18u) << "the section was removed";
}

TEST_F(SettingsTest, WithoutRegistryKeyTheIniFileIsUsed)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    // GetTempPathA ends its result with a backslash, so the name can follow directly. The path is
    // a full one because Windows looks for a bare ini name in its own directory.
    CString path = CString(folder) + "mfc_settings_test.ini";
    DeleteFileA(path);
    // Without a registry key this member names the ini file.
    app.m_pszProfileName = path;
    ASSERT_TRUE(app.WriteProfileInt("GameOption", "CardSpace", 30));
    ASSERT_TRUE(app.WriteProfileString("GameOption", "bAllowMandarin", "TRUE"));
    EXPECT_EQ(app.GetProfileInt("GameOption", "CardSpace", 0), 30u);
    EXPECT_EQ(app.GetProfileString("GameOption", "bAllowMandarin"), CString("TRUE"));
    char raw[32] = "";
    // Reads past the application object. The default is empty, so a missing entry could not look
    // like "30".
    GetPrivateProfileStringA("GameOption", "CardSpace", "", raw, sizeof(raw), path);
    EXPECT_STREQ(raw, "30") << "the value is in the file itself";
    DeleteFileA(path);
}

TEST(ResourceTest, LoadStringReadsGbkTextAndFailsCleanly)
{
    CString text;
    EXPECT_TRUE(text.LoadString(300));
    EXPECT_EQ(text, CString("欢迎来到游戏大厅"));
    // The variable still holds the text loaded above; a failed load must not leave that in place.
    EXPECT_FALSE(text.LoadString(399));
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
