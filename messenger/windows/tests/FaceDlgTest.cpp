// The emoticon picker under Wine and Xvfb, with the program's thirty emoticon resources: the grid,
// the hit test, only the emoticon under the real mouse cursor animating, a click inserting that
// emoticon at the caret of a rich edit, and the picker hiding when it loses the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmoticonArt.h"
#include "FaceDlg.h"
#include "SkinControls.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

const int kFace = 24;         // the generated emoticons are 24 by 24
const int kCell = kFace + 2;  // an item and the gap after it
const int kPickerWidth = 7 * kCell + 2;
const int kPickerHeight = 5 * kCell + 2;

// The item of index i lies at (column * 26 + 2, row * 26 + 2).
RECT ItemRect(int index)
{
    const int x = (index % 7) * kCell + 2;
    const int y = (index / 7) * kCell + 2;
    return RECT{x, y, x + kFace, y + kFace};
}

// A stand-in for the input pane: a window holding an editable rich edit, which inserts the chosen
// emoticon at its caret as the pane does.
class FaceDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    static void TearDownTestSuite() { OleUninitialize(); }

    FaceDlgTest()
        : m_pane(
              "pane", 320, 200,
              [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
                  if (message != WM_FACE_CHOSEN)
                      return false;
                  m_chosen.push_back(static_cast<int>(wParam));
                  EXPECT_EQ(wParam, static_cast<WPARAM>(lParam)) << "the index travels in both parameters";
                  if (CFaceItemChat* item = m_picker.PickerItem(static_cast<int>(wParam)))
                      m_input.InsertGif(item->Tag());
                  *result = 0;
                  return true;
              },
              WS_POPUP | WS_VISIBLE)
    {}

    void SetUp() override
    {
        SetWindowPos(m_pane.Handle(), HWND_TOP, 300, 300, 320, 200, SWP_SHOWWINDOW);
        ASSERT_TRUE(m_input.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 320, 200),
                                   CWnd::FromHandle(m_pane.Handle()), 1007));
        m_input.SetPath(EP_RES_FOLDER, 30);
        ASSERT_TRUE(m_picker.OpenPicker(CWnd::FromHandle(m_pane.Handle())));
        ShowPicker();
    }
    void TearDown() override { m_picker.DestroyWindow(); }

    // As the pane shows it: on top, focused, every emoticon run once to draw its first frame.
    void ShowPicker()
    {
        ::SetWindowPos(m_picker.m_hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        m_picker.SetFocus();
        m_picker.AnimateAll();
        EXPECT_TRUE(wintest::WaitUntil([&] { return FacesShown() == CFaceChatDlg::kFaceCount; }, 5000))
            << "got " << FacesShown() << " emoticons drawn, expected 30";
        m_picker.StopAll();
        wintest::PumpMessages(30);
    }

    // How many items show their own face colour.
    int FacesShown()
    {
        const wintest::Capture capture = wintest::Capture::FromWindow(m_picker.m_hWnd);
        int shown = 0;
        for (int index = 0; index < CFaceChatDlg::kFaceCount; ++index)
            if (capture.Count(ItemRect(index), EmoticonFaceColour(index + 1)) > kFace * kFace / 3)
                ++shown;
        return shown;
    }

    // The screen's pixel at a client point of the picker, without repainting it first.
    uint32_t ScreenPixel(int x, int y)
    {
        POINT point{x, y};
        m_picker.ClientToScreen(&point);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return wintest::Rgb(colour);
    }

    // How many pixels of emoticon `number`'s face colour the picker shows in `area`.
    int FacePixels(const RECT& area, int number)
    {
        const wintest::Capture capture = wintest::Capture::FromWindow(m_picker.m_hWnd);
        return capture.Count(area, EmoticonFaceColour(number));
    }

    // The pixels of item `index` as the screen shows them.
    std::vector<uint32_t> ItemPixels(int index)
    {
        const wintest::Capture capture = wintest::Capture::FromWindow(m_picker.m_hWnd);
        const RECT item = ItemRect(index);
        std::vector<uint32_t> pixels;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x)
                pixels.push_back(capture.Pixel(x, y));
        return pixels;
    }

    void MoveCursorTo(int index)
    {
        const RECT item = ItemRect(index);
        POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        m_picker.ClientToScreen(&point);
        SetCursorPos(point.x, point.y);
    }

    wintest::TestWindow m_pane;
    CSkinRichEdit m_input;
    CFaceChatDlg m_picker;
    std::vector<int> m_chosen;
};

TEST_F(FaceDlgTest, ShowsTheThirtyEmoticonsInTheirGrid)
{
    const RECT client = wintest::ClientRect(m_picker.m_hWnd);
    EXPECT_EQ(client.right, kPickerWidth) << "got " << client.right << ", expected " << kPickerWidth;
    EXPECT_EQ(client.bottom, kPickerHeight) << "got " << client.bottom << ", expected " << kPickerHeight;
    for (int index = 0; index < CFaceChatDlg::kFaceCount; ++index) {
        CFaceItemChat* item = m_picker.PickerItem(index);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsFaceLoaded()) << "item " << index;
        EXPECT_EQ(item->ResourceId(), 201 + index);
        const std::string tag = "<" + std::string(index < 9 ? "00" : "0") + std::to_string(index + 1) + ">";
        EXPECT_EQ(std::string(item->Tag()), tag);
        EXPECT_EQ(item->TagLength(), 5u);
        EXPECT_EQ(std::string(item->Path()), "res\\EP_RES\\" + tag.substr(1, 3) + ".gif");
        // The item's own face fills most of its place, and its neighbour's is not there.
        const int own = FacePixels(ItemRect(index), index + 1);
        EXPECT_GT(own, kFace * kFace / 3) << "item " << index << ": got " << own << " pixels of its colour";
        EXPECT_EQ(FacePixels(ItemRect(index), (index + 1) % 30 + 1), 0) << "item " << index;
    }
    EXPECT_EQ(m_picker.PickerItem(30), nullptr);
    // The empty cells of the last row stay white.
    const wintest::Capture capture = wintest::Capture::FromWindow(m_picker.m_hWnd);
    EXPECT_EQ(capture.Pixel(ItemRect(32).left + 10, ItemRect(32).top + 10), 0xFFFFFFu);
    EXPECT_EQ(capture.Pixel(0, 0), 0x000000u) << "a black frame around the picker";
}

TEST_F(FaceDlgTest, HitTestPicksTheCellUnderThePoint)
{
    struct Case
    {
        int x, y, index;
    } cases[] = {
        {1, 1, 0},      {26, 26, 0},   {27, 1, 1},        {0, 0, 0},    {183, 131, 34}, {1, 105, 28},
        {130, 105, 32}, {157, 79, 27}, {158, 79, 6 + 21}, {500, 10, 6}, {10, 500, 28},  {-40, -40, 34},
    };
    for (const Case& test : cases) {
        const int got = m_picker.HitTest(CPoint(test.x, test.y));
        EXPECT_EQ(got, test.index) << "(" << test.x << "," << test.y << "): got " << got << ", expected " << test.index;
    }
    const CRect cell = m_picker.CellRect(8);
    EXPECT_EQ(cell, CRect(27, 27, 53, 53)) << "got " << cell.left << "," << cell.top;
}

TEST_F(FaceDlgTest, OnlyTheEmoticonUnderTheMouseAnimates)
{
    m_picker.AnimateAll();
    for (int index = 0; index < 30; ++index)
        EXPECT_NE(m_picker.PickerItem(index)->AnimationThreadId(), 0u) << "item " << index;
    m_picker.StopAll();
    for (int index = 0; index < 30; ++index)
        EXPECT_EQ(m_picker.PickerItem(index)->AnimationThreadId(), 0u) << "item " << index;

    MoveCursorTo(3);
    ASSERT_TRUE(wintest::WaitUntil([&] { return m_picker.PickerItem(3)->AnimationThreadId() != 0; }, 3000))
        << "the hovered emoticon does not play";
    EXPECT_EQ(m_picker.CurrentFace(), 3);
    // The red frame is drawn once, on the move: read it before anything repaints the picker.
    const CRect cell = m_picker.CellRect(3);
    EXPECT_EQ(ScreenPixel(cell.left, cell.top + 5), 0xFF0000u)
        << "got " << Hex(ScreenPixel(cell.left, cell.top + 5)) << ", expected the red frame";
    const std::vector<uint32_t> first = ItemPixels(3);
    const std::vector<uint32_t> neighbour = ItemPixels(4);
    EXPECT_TRUE(wintest::WaitUntil([&] { return ItemPixels(3) != first; }, 3000)) << "item 3 shows one frame only";
    EXPECT_TRUE(ItemPixels(4) == neighbour) << "item 4 moved without the mouse";
    for (int index = 0; index < 30; ++index) {
        if (index != 3) {
            EXPECT_EQ(m_picker.PickerItem(index)->AnimationThreadId(), 0u) << "item " << index << " plays";
        }
    }

    MoveCursorTo(4);
    ASSERT_TRUE(wintest::WaitUntil([&] { return m_picker.PickerItem(4)->AnimationThreadId() != 0; }, 3000));
    EXPECT_EQ(m_picker.PickerItem(3)->AnimationThreadId(), 0u) << "item 3 still plays after the mouse left";
    SetCursorPos(0, 0);
}

TEST_F(FaceDlgTest, AClickInsertsThatEmoticonAtTheCaret)
{
    m_input.SetWindowText("ab");
    m_input.SetSel(1, 1);
    const RECT item = ItemRect(29);
    wintest::Click(m_picker.m_hWnd, item.left + 5, item.top + 5);
    ASSERT_TRUE(wintest::WaitUntil([&] { return !m_chosen.empty(); }, 3000)) << "no WM_FACE_CHOSEN reached the pane";
    EXPECT_EQ(m_chosen, std::vector<int>{29});
    EXPECT_FALSE(m_picker.IsWindowVisible()) << "the picker hides after a choice";
    CString text;
    m_input.GetTranslateText(text, true);
    EXPECT_STREQ((LPCSTR)text, "a<030>b");
    const CPoint at = m_input.GetCharPos(1);
    const wintest::Capture capture = wintest::Capture::FromWindow(m_input.m_hWnd);
    const RECT picture{at.x, at.y, at.x + kFace, at.y + kFace};
    EXPECT_GT(capture.Count(picture, EmoticonFaceColour(30)), kFace * kFace / 3)
        << "the rich edit does not show emoticon 30 at the caret";

    // An empty cell of the last row sends nothing.
    ShowPicker();
    const RECT empty = ItemRect(33);
    wintest::Click(m_picker.m_hWnd, empty.left + 5, empty.top + 5);
    wintest::PumpMessages(100);
    EXPECT_EQ(m_chosen.size(), 1u) << "an empty cell sent an index";
    EXPECT_TRUE(m_picker.IsWindowVisible());
}

TEST_F(FaceDlgTest, LosingTheFocusHidesThePickerAndStopsTheEmoticon)
{
    MoveCursorTo(5);
    ASSERT_TRUE(wintest::WaitUntil([&] { return m_picker.PickerItem(5)->AnimationThreadId() != 0; }, 3000));
    m_input.SetFocus();
    ASSERT_TRUE(wintest::WaitUntil([&] { return !m_picker.IsWindowVisible(); }, 3000)) << "the picker stays";
    EXPECT_EQ(m_picker.PickerItem(5)->AnimationThreadId(), 0u) << "the emoticon plays on hidden";
    SetCursorPos(0, 0);
}

}  // namespace
