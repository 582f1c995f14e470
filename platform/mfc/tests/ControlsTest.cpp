// Control wrappers where they hold logic of their own or depend on what Wine ships: list-view
// texts longer than a first buffer, the selection walk, Rich Edit 2.0 with GBK text and the
// 60-byte character format, menus through the handle map, and a toolbar's buttons.
#include "mfc/afxwin.h"

#include "WinTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fresh host window that serves as parent for the control it creates. The
// controls are locals of the test body, so they are destroyed before the host, which is a member
// of the fixture.
class ControlsTest : public ::testing::Test
{
protected:
    wintest::TestWindow host{"controls", 400, 300};
    // Looks the wrapper up on each call instead of storing it: in MFC, FromHandle may give a
    // temporary object for a window that no CWnd was attached to.
    CWnd* Host() { return CWnd::FromHandle(host.Handle()); }
};

TEST_F(ControlsTest, ListCtrlTextsAndSelectionWalk)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), Host(), 10));
    EXPECT_EQ(list.InsertColumn(0, "好友", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "状态", LVCFMT_LEFT, 100), 1);
    const std::string longName = std::string(150, 'x') + std::string(60, '\xBA') + "\xBA\xC3";
    const char* names[] = {"张三", longName.c_str(), "李四"};
    // Each row goes in at the end, so the index returned must equal i. The item data is 100 + i,
    // which gives row 2 the 102 checked below.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(list.InsertItem(i, names[i]), i);
        list.SetItemText(i, 1, "在线");
        list.SetItemData(i, 100 + i);
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), CString("张三"));
    EXPECT_EQ(std::string(list.GetItemText(1, 0)), longName) << "a text past the first 256-byte buffer";
    EXPECT_EQ(list.GetItemText(2, 1), CString("在线"));
    EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)102);

    // The third argument is the mask: only the selection bit changes. The list was created without
    // LVS_SINGLESEL, so the second call adds row 2 to the selection instead of moving it there.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::string selected;
    // GetNextSelectedItem returns the current row and moves the position on, setting it to null
    // after the last one, so the loop needs no step of its own. Rows 0 and 2 are selected and row
    // 1 is passed over, giving "0;2;".
    for (POSITION position = list.GetFirstSelectedItemPosition(); position;)
        selected += std::to_string(list.GetNextSelectedItem(position)) + ";";
    EXPECT_EQ(selected, "0;2;");
    list.DeleteAllItems();
    // With no rows the walk starts at null, so a loop like the one above would not run at all.
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
}

// A small-icon view places its items where it is told, and finds them by their data or text.
TEST_F(ControlsTest, ListCtrlItemPositionsArrangeAndFind)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_SMALLICON, CRect(0, 0, 300, 200), Host(), 13));
    const char* names[] = {"甲", "乙", "丙"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(list.InsertItem(i, names[i]), i);
        list.SetItemData(i, 40 + i);
    }
    // Side by side once arranged to the top, in one column once placed there (beyond the 16-bit
    // range of the old position message, too).
    ASSERT_TRUE(list.Arrange(LVA_ALIGNTOP));
    // The exact coordinates depend on the icon spacing, so only the relation between the two items
    // is compared.
    CPoint first, second;
    ASSERT_TRUE(list.GetItemPosition(0, &first));
    ASSERT_TRUE(list.GetItemPosition(1, &second));
    EXPECT_EQ(second.y, first.y) << "aligned to the top: got " << second.x << "," << second.y;
    EXPECT_GT(second.x, first.x);
    // A message that packs both coordinates into one LPARAM has 16 signed bits for each, up to
    // 32767; 40000 would come back as 40000 - 65536 = -25536.
    const POINT places[] = {{0, 0}, {0, 40}, {0, 40000}};
    // All items are placed before any is read back, so a placement that disturbed an earlier item
    // would show in the second loop.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(list.SetItemPosition(i, places[i]));
    for (int i = 0; i < 3; ++i) {
        CPoint got;
        ASSERT_TRUE(list.GetItemPosition(i, &got));
        EXPECT_EQ(got.x, places[i].x) << "item " << i;
        EXPECT_EQ(got.y, places[i].y) << "item " << i << ": got " << got.y << ", expected " << places[i].y;
    }
    CRect view;
    ASSERT_TRUE(list.GetViewRect(&view));
    EXPECT_GE(view.bottom, 40000) << "the view reaches the last item";
    // Starts at -1 so that the 0 expected below can only come from the call.
    CPoint origin(-1, -1);
    ASSERT_TRUE(list.GetOrigin(&origin));
    EXPECT_EQ(origin.y, 0) << "not scrolled yet";

    LVFINDINFOA byData{};
    // The flags choose which member is compared: with LVFI_PARAM it is the item data. The rows
    // hold 40, 41 and 42, so 42 is found at index 2.
    byData.flags = LVFI_PARAM;
    byData.lParam = 42;
    EXPECT_EQ(list.FindItem(&byData), 2);
    EXPECT_EQ(list.FindItem(&byData, 2), -1) << "the search starts after the item given";
    LVFINDINFOA byText{};
    byText.flags = LVFI_STRING;
    byText.psz = "乙";
    EXPECT_EQ(list.FindItem(&byText), 1);
    // No row holds 7, and a failed search gives -1, not index 0, which would be a real row.
    byData.lParam = 7;
    EXPECT_EQ(list.FindItem(&byData), -1);
    EXPECT_TRUE(list.SetBkColor(RGB(1, 2, 3)));
    EXPECT_EQ(list.GetBkColor(), RGB(1, 2, 3));
}

TEST_F(ControlsTest, RichEditTwoTakesGbkTextAndCharacterFormats)
{
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 100), Host(), 11));
    EXPECT_EQ(wintest::ClassName(edit.m_hWnd), "RichEdit20A");
    edit.SetWindowText("你好，世界");
    // The characters have indexes 0 to 4 and the end is exclusive, so 3 to 5 takes the last two.
    // As byte offsets the same range would cut through two double-byte characters.
    edit.SetSel(3, 5);  // characters, not bytes: "世界"
    EXPECT_EQ(edit.GetSelText(), CString("世界"));

    CHARFORMATA format{};
    // The control tells the versions of this structure apart by cbSize, and reads only the members
    // named in dwMask. The bold bit in dwEffects counts only because CFM_BOLD is in the mask.
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_BOLD | CFM_COLOR;
    format.dwEffects = CFE_BOLD;
    format.crTextColor = RGB(200, 0, 0);
    lstrcpyA(format.szFaceName, "宋体");
    EXPECT_TRUE(edit.SetSelectionCharFormat(format));
    // The same two characters are still selected, so the format read back is the one just set; the
    // structure starts zeroed so that nothing passes by leftover values.
    CHARFORMATA read{};
    edit.GetSelectionCharFormat(read);
    EXPECT_STREQ(read.szFaceName, "宋体");
    EXPECT_EQ(read.dwEffects & CFE_BOLD, (DWORD)CFE_BOLD);
    EXPECT_EQ(read.crTextColor, RGB(200, 0, 0));
    // Drops the selection and leaves the caret behind the last character, so the next call
    // appends. With the selection still in place it would overwrite it.
    edit.SetSel(-1, -1);
    edit.ReplaceSel("！");
    // Wine's Rich Edit counts WM_GETTEXTLENGTH in characters; GetWindowText must still read all.
    CString all;
    // The text is now 6 characters but 12 bytes; a buffer sized by the character count would hold
    // only half of it.
    edit.GetWindowText(all);
    EXPECT_EQ(all, CString("你好，世界！"));
}

TEST_F(ControlsTest, MenusGoThroughTheHandleMap)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32771, "加为好友");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 32772, "删除");
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    // Looked up by position, and the separator takes one: 0 is the first text item, 1 the
    // separator, 2 the grayed item.
    EXPECT_EQ(menu.GetMenuItemID(2), 32772u);
    CString text;
    menu.GetMenuString(32771, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("加为好友"));
    menu.CheckMenuItem(32771, MF_CHECKED | MF_BYCOMMAND);
    EXPECT_EQ(menu.GetMenuState(32771, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);

    // Detach hands the menu over to the caller: the wrapper holds null afterwards, so the raw
    // handle must be given to another owner or destroyed.
    HMENU handle = menu.Detach();
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_TRUE(IsMenu(handle)) << "a detached menu stays alive";
    // No permanent object belongs to the handle now, yet FromHandle still gives a usable wrapper.
    // It is not used again once the owner is attached, when the same lookup must find the owner
    // instead.
    CMenu* temp = CMenu::FromHandle(handle);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetMenuItemCount(), 3);
    CMenu owner;
    ASSERT_TRUE(owner.Attach(handle));
    EXPECT_EQ(CMenu::FromHandle(handle), &owner);
    owner.DestroyMenu();
    EXPECT_FALSE(IsMenu(handle));
}

TEST_F(ControlsTest, ToolBarHoldsItsButtons)
{
    CToolBarCtrl toolbar;
    // CCS_NORESIZE keeps the toolbar at the rectangle given; by default a toolbar sizes itself to
    // its parent.
    ASSERT_TRUE(toolbar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE, CRect(0, 0, 200, 30), Host(), 12));
    TBBUTTON buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        // No image list is set, so the buttons must say that they have no picture.
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = 500 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    ASSERT_TRUE(toolbar.AddButtons(2, buttons));
    EXPECT_EQ(toolbar.GetButtonCount(), 2);
    CRect rect;
    // Takes the button's index, while CheckButton below takes its command id: index 1 and id 501
    // are the same button.
    EXPECT_TRUE(toolbar.GetItemRect(1, &rect));
    EXPECT_GT(rect.Width(), 0);
    EXPECT_TRUE(toolbar.CheckButton(501));
    EXPECT_TRUE(toolbar.IsButtonChecked(501));
}

}  // namespace
