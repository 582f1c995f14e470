// The bitmap menu under Wine, on marker art: its pictures, its items and what it tells its owner,
// choosing by click, key and mnemonic, submenus by hover and by keys, the ways it closes, and its
// place at the desktop's edges. The menu's loop is modal: the steps run on the owner's timer.
#include <gtest/gtest.h>

#include "BmpMenu.h"
#include "FaceImgMgr.h"
#include "MarkerColour.h"
#include "MenuDriver.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

const int kStripMenu = 8;  // cell 0 the strip, 1 .. 3 the one-, four- and sixteen-level icons
const int kStripAvatars = 7;
// The rows of the test menu.
enum
{
    // The values are positions in the menu that BuildMenu makes, counted from 0 with the separator
    // included, so both must change together. They serve as toolbar item numbers, and ROW_MORE, 7,
    // is also the number the owner records for the submenu.
    ROW_OPEN,
    ROW_SAVE,
    ROW_COPY,
    ROW_CUT,
    ROW_SEPARATOR,
    ROW_DISABLED,
    ROW_CHECKED,
    ROW_MORE,
};

// The command ids differ from the rows: Save is row 1 but id 101. Copy and Cut share the letter C
// on purpose, for the mnemonic test, and no item answers to X, which the owner's test relies on.
HMENU BuildMenu()
{
    // Built first because its handle is passed in place of a command id when "More" is appended.
    // From then on it belongs to the outer menu, and destroying that one destroys it too.
    HMENU more = ::CreatePopupMenu();
    ::AppendMenuA(more, MF_STRING, 200, "&Alpha");
    ::AppendMenuA(more, MF_STRING, 201, "&Beta");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 100, "&Open");
    ::AppendMenuA(menu, MF_STRING, 101, "&Save");
    ::AppendMenuA(menu, MF_STRING, 103, "&Copy");
    ::AppendMenuA(menu, MF_STRING, 104, "&Cut");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING | MF_GRAYED, 105, "&Disabled");
    ::AppendMenuA(menu, MF_STRING | MF_CHECKED, 106, "Checked");
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
    return menu;
}

// Posted, not sent, so that the key passes through the menu's own message loop and the step can
// return before it is handled. A later step has to wait for the effect.
void PostKey(HWND window, UINT key) { ::PostMessageA(window, WM_KEYDOWN, key, 1); }
// The cast keeps a byte above 127 from being sign-extended into a huge wParam.
void PostChar(HWND window, char ch) { ::PostMessageA(window, WM_CHAR, static_cast<unsigned char>(ch), 1); }

// Clicks the middle of the row without moving the pointer. The row's rectangle is in the toolbar's
// client coordinates, which is what the button messages carry, so they go to the toolbar and not
// to the menu window around it.
void PostClick(HWND menuWindow, int row)
{
    const RECT rect = MenuItemRect(menuWindow, row);
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const HWND toolbar = MenuToolBarOf(menuWindow);
    ::PostMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(toolbar, WM_LBUTTONUP, 0, at);
}

// The real pointer over a row with a submenu: queued only, since the submenu's own loop runs
// when the hover is taken.
void PointAtSubmenu(HWND menuWindow, int row)
{
    const POINT at = MenuItemScreenPoint(menuWindow, row);
    // Two moves one pixel apart, so that the second is a change of place even when the pointer
    // already rested on the point.
    QueuePointerMove(at.x, at.y);
    QueuePointerMove(at.x + 1, at.y);
}

// The real pointer over a row, as a user rests on it.
void PointAt(HWND menuWindow, int row)
{
    const POINT at = MenuItemScreenPoint(menuWindow, row);
    wintest::MovePointer(at.x, at.y);
    wintest::MovePointer(at.x + 1, at.y);
}

// Prepare builds a fresh menu, then Run tracks it while the steps act on it. Tracking is modal, so
// a list of steps has to close the menu itself and usually ends by waiting for Shown(0). Steps
// pass what they find through the members: Shown stores the open menu windows, and later steps
// index them.
class BmpMenuTest : public ::testing::Test
{
protected:
    // Parks the pointer far from where the menus open, so that no row is hovered by chance.
    void SetUp() override { wintest::MovePointer(5, 5); }
    void TearDown() override { wintest::MovePointer(5, 5); }

    // A top menu with the strip, the female built-in face and the level row for level 21.
    void Prepare(CBmpMenu*& menu)
    {
        CSkinImage* strip = faces.GetMenuStrip();
        CImage* face = faces.GetFace(0, true);
        // A failed ASSERT leaves this function alone, with holder unchanged. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a menu that was not
        // built.
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(face, nullptr);
        // The first argument is where the item column starts, the widths of strip and picture
        // added up. Assigning to holder also destroys the menu of an earlier call, which the tests
        // that loop over cases depend on.
        holder = std::make_unique<CBmpMenu>(strip->GetWidth() + face->GetWidth(), 0, nullptr, 0, face, strip);
        holder->AttachMenu(BuildMenu(), true);
        // Level 21 is 16 + 4 + 1, so the row shows one icon of each kind.
        holder->SetLevelRow(true, 21, faces.GetLevel1Image(), faces.GetLevel4Image(), faces.GetLevel16Image());
        menu = holder.get();
    }

    // Tracks the menu at (x, y) while the steps run.
    bool Run(std::vector<CMenuOwner::Step> steps, int x = 300, int y = 200)
    {
        bool shown = false;
        // Track returns once the menu has closed, so shown is set after the steps have done their
        // work.
        owner.Run(*holder, std::move(steps), [&] { shown = holder->Track(0, x, y, &owner, nullptr); });
        return shown;
    }

    // Declared before holder and so destroyed after it: the menu is given pointers to images
    // obtained from here.
    CFaceImgMgr faces;
    CMenuOwner owner;
    std::unique_ptr<CBmpMenu> holder;
    // Entry 0 is the top menu and entry 1 its submenu. The handles are those of the last Shown
    // step, so a step that follows an opening or closing needs a Shown before it.
    std::vector<HWND> windows;
    // Lights "More" in the top menu, then presses the key there.
    CMenuOwner::Step KeyOnMore(UINT key)
    {
        // The key is captured by value, since the step runs long after KeyOnMore has returned.
        // Sending the hot item first and posting the key after it ensures that the key finds
        // "More" lit.
        return [this, key] {
            ::SendMessageA(MenuToolBarOf(windows[0]), TB_SETHOTITEM, ROW_MORE, 0);
            PostKey(windows[0], key);
            return true;
        };
    }
    auto Shown(size_t count)
    {
        return [this, count] {
            // Stored even when the count does not match yet; the false result keeps the next step
            // from using the list too early.
            windows = MenuWindows();
            return windows.size() == count;
        };
    }
};

}  // namespace

TEST_F(BmpMenuTest, ShowsItsPicturesBesideTheItemsAndTellsTheOwner)
{
    CBmpMenu* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(menu));
    const bool shown = Run({
        Shown(1),
        [&] {
            const HWND window = windows[0];
            EXPECT_TRUE(wintest::ExStyle(window) & WS_EX_TOPMOST);
            EXPECT_TRUE(wintest::ExStyle(window) & WS_EX_TOOLWINDOW);
            EXPECT_FALSE(wintest::Style(window) & WS_CHILD) << "a menu must not be clipped to its owner";
            const std::vector<std::string> texts = MenuTexts(window);
            EXPECT_EQ(texts, (std::vector<std::string>{"&Open", "&Save", "&Copy", "&Cut", "-", "&Disabled", "Checked",
                                                       "&More"}));
            // One row each, the item column starting at the strip plus the picture.
            const RECT open = MenuItemRect(window, ROW_OPEN), save = MenuItemRect(window, ROW_SAVE);
            EXPECT_GE(save.top, open.bottom) << "got the second row at " << save.top;
            // The toolbar's rectangle comes in screen coordinates and is mapped into the menu
            // window, as two points. Its left edge must then be the sum of widths that Prepare
            // passed, 113.
            RECT bar = wintest::WindowRect(MenuToolBarOf(window));
            ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bar), 2);
            EXPECT_EQ(bar.left, 113);
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            const wintest::Capture pixels = wintest::Capture::FromWindow(window);
            // Each point lies inside one picture, and the marker colour names both strip and cell,
            // so swapped icons fail as well as missing ones. The icons run from sixteen to one,
            // with left edges at 39, 53 and 65; the added 6 or 7 moves the probe inward.
            const struct
            {
                int x, y;
                uint32_t colour;
                const char* what;
            } probes[] = {
                {5, 150, MarkerColour(kStripMenu, 0), "the strip down the left edge"},
                {64, 50, MarkerColour(kStripAvatars, 1), "the picture at the top"},
                {39 + 7, 104 + 7, MarkerColour(kStripMenu, 3), "the sixteen-level icon"},
                {53 + 6, 104 + 6, MarkerColour(kStripMenu, 2), "the four-level icon"},
                {65 + 6, 104 + 6, MarkerColour(kStripMenu, 1), "the one-level icon"},
            };
            for (const auto& p : probes)
                EXPECT_EQ(pixels.Pixel(p.x, p.y), p.colour)
                    << p.what << ": got " << Hex(pixels.Pixel(p.x, p.y)) << ", expected " << Hex(p.colour);
            wintest::SaveScreenshot(window, "bmpmenu-test");
            PostKey(window, VK_ESCAPE);
            return true;
        },
        Shown(0),
    });
    EXPECT_TRUE(shown);
    // Guards the indexing below, which would read past the end of a shorter list.
    ASSERT_GE(owner.seen.size(), 3u);
    EXPECT_EQ(owner.seen.front(), "initmenu");
    EXPECT_EQ(owner.seen[1], "enterloop");
    EXPECT_EQ(owner.seen.back(), "exitloop");
    for (const std::string& s : owner.seen)
        EXPECT_EQ(s.find("command"), std::string::npos) << "Escape chose " << s;
}

TEST_F(BmpMenuTest, AClickChoosesAnEnabledItemOnlyAndHoverSkipsTheDisabledOne)
{
    CBmpMenu* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(menu));
    Run({
        Shown(1),
        [&] {
            PointAt(windows[0], ROW_DISABLED);
            PostClick(windows[0], ROW_DISABLED);
            PointAt(windows[0], ROW_SAVE);
            return true;
        },
        // The highlight reaches Save; the disabled row never had it, and its click chose nothing.
        [&] { return owner.Saw("select 101"); },
        [&] {
            PostClick(windows[0], ROW_SAVE);
            return true;
        },
        Shown(0),
    });
    // The owner's records carry command ids: 105 is the disabled row and 101 is Save.
    EXPECT_FALSE(owner.Saw("select 105")) << "the disabled row became the hover item";
    EXPECT_FALSE(owner.Saw("command 105"));
    EXPECT_TRUE(owner.Saw("command 101"));
    EXPECT_EQ(owner.seen.back(), "command 101") << "the command is posted, after the loop has ended";
}

TEST_F(BmpMenuTest, MnemonicsChooseOrMoveBetweenTheItemsThatShareThem)
{
    CBmpMenu* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(menu));
    Run({
        Shown(1),
        [&] {
            PostChar(windows[0], 'c');
            // With nothing lit, the first C must land on Copy. The next goes on to Cut and the
            // third wraps round to Copy. Waiting for the lit row between letters gives each one a
            // known starting point.
            return true;
        },
        [&] { return MenuHotItem(windows[0]) == ROW_COPY; },
        [&] {
            PostChar(windows[0], 'C');
            return true;
        },
        [&] { return MenuHotItem(windows[0]) == ROW_CUT; },
        [&] {
            PostChar(windows[0], 'c');
            return true;
        },
        [&] { return MenuHotItem(windows[0]) == ROW_COPY; },
        [&] {
            // Checked before S is posted, because S belongs to Save alone and so chooses it and
            // ends the menu.
            EXPECT_FALSE(owner.Saw("command 103")) << "a shared letter chose an item";
            PostChar(windows[0], 's');
            return true;
        },
        Shown(0),
    });
    EXPECT_TRUE(owner.Saw("command 101"));
    EXPECT_FALSE(owner.Saw("command 103"));
    EXPECT_FALSE(owner.Saw("command 104"));
}

TEST_F(BmpMenuTest, ALetterOfNoItemGoesToTheOwner)
{
    // The high word of the answer says what the menu shall do, the low word which command to run.
    // 555 is not an id of this menu, so that command can come only from the owner's answer.
    const struct
    {
        LRESULT answer;
        const char* command;  // expected after the answer, "" for none
    } cases[] = {
        {MAKELRESULT(0, MNC_CLOSE), ""},
        {MAKELRESULT(555, MNC_EXECUTE), "command 555"},
        {MAKELRESULT(0, MNC_IGNORE), ""},
    };
    for (const auto& c : cases) {
        CBmpMenu* menu = nullptr;
        ASSERT_NO_FATAL_FAILURE(Prepare(menu));
        // The owner lives through all the cases. Without this, "menuchar x" from the case before
        // would satisfy the wait below before the new letter had arrived.
        owner.seen.clear();
        owner.menuCharAnswer = c.answer;
        // After MNC_IGNORE the menu stays open, so without the Escape posted below the final
        // Shown(0) would not come true.
        const bool closesItself = HIWORD(c.answer) == MNC_CLOSE;
        Run({
            Shown(1),
            [&] {
                PostChar(windows[0], 'x');
                return true;
            },
            [&] { return owner.Saw("menuchar x"); },
            [&] {
                if (!closesItself)
                    PostKey(windows[0], VK_ESCAPE);
                return true;
            },
            Shown(0),
        });
        EXPECT_EQ(*c.command != 0, owner.Saw(c.command)) << "answer " << HIWORD(c.answer);
    }
}

TEST_F(BmpMenuTest, SubmenuOpensOnHoverAndByKeysAndClosesOnLeft)
{
    CBmpMenu* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(menu));
    RECT moreItem{};
    Run({
        Shown(1),
        [&] {
            PointAtSubmenu(windows[0], ROW_MORE);
            return true;
        },
        Shown(2),
        [&] {
            // 7 is the position of "More": an item with a submenu is reported by position, as it
            // has no command id.
            EXPECT_TRUE(owner.Saw("initpopup 7"));
            EXPECT_EQ(MenuTexts(windows[1]), (std::vector<std::string>{"&Alpha", "&Beta"}));
            // Beside its item: the submenu's left edge at the item's right.
            moreItem = MenuItemRect(windows[0], ROW_MORE);
            ::MapWindowPoints(MenuToolBarOf(windows[0]), nullptr, reinterpret_cast<POINT*>(&moreItem), 2);
            // The item was mapped from the toolbar to the screen, so it can be compared with the
            // submenu's window directly.
            EXPECT_EQ(wintest::WindowRect(windows[1]).left, moreItem.right);
            EXPECT_EQ(wintest::WindowRect(windows[1]).top, moreItem.top);
            // Resting on another item closes it.
            PointAt(windows[0], ROW_OPEN);
            return true;
        },
        Shown(1),
        KeyOnMore(VK_RIGHT),
        Shown(2),
        [&] {
            EXPECT_EQ(MenuHotItem(windows[1]), 0) << "opened from the keyboard: the first item is lit";
            // Left closes the submenu alone, and the top menu stays for the next opening. Escape,
            // by contrast, closes both.
            PostKey(windows[1], VK_LEFT);
            return true;
        },
        Shown(1),
        KeyOnMore(VK_RETURN),
        Shown(2),
        [&] {
            // Opening by Return lights row 0 as well, so one Down reaches row 1, Beta, whose id is
            // 201.
            PostKey(windows[1], VK_DOWN);
            return true;
        },
        [&] { return MenuHotItem(windows[1]) == 1; },
        [&] {
            PostKey(windows[1], VK_RETURN);
            return true;
        },
        Shown(0),
    });
    EXPECT_TRUE(owner.Saw("command 201"));
    EXPECT_TRUE(owner.Saw("select popup 7"));
}

TEST_F(BmpMenuTest, EscapeAndAClickOutsideCloseTheWholeChain)
{
    for (const bool clickOutside : {false, true}) {
        CBmpMenu* menu = nullptr;
        ASSERT_NO_FATAL_FAILURE(Prepare(menu));
        // The exits are counted per pass; records kept from the first pass would make the second
        // count 4 instead of 2.
        owner.seen.clear();
        Run({
            Shown(1),
            KeyOnMore(VK_RIGHT),
            Shown(2),
            [&] {
                if (clickOutside) {
                    // Real input is used here, because the press must land on the owner's window
                    // and not on a menu toolbar.
                    const RECT outside = wintest::WindowRect(owner.m_hWnd);
                    wintest::MovePointer(outside.left + 10, outside.top + 10);
                    wintest::PressLeftButton();
                    wintest::ReleaseLeftButton();
                } else {
                    PostKey(windows[1], VK_ESCAPE);
                }
                return true;
            },
            Shown(0),
        });
        int exits = 0;
        for (const std::string& s : owner.seen) {
            // The comparison adds 1 for a match and 0 otherwise.
            exits += s == "exitloop";
            EXPECT_EQ(s.find("command"), std::string::npos) << (clickOutside ? "click outside" : "Escape") << " chose";
        }
        EXPECT_EQ(exits, 2) << "both menu windows went";
    }
}

TEST_F(BmpMenuTest, AtTheDesktopsEdgesItOpensAboveOrLeftOfThePoint)
{
    RECT desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Twenty pixels are too few for the menu, so it must flip to the other side of the point. On a
    // desktop 1024 high the second case asks for y = 1004, and the menu's bottom edge must be
    // exactly there.
    const struct
    {
        const char* what;
        int x, y;
        bool above, left;
    } cases[] = {
        {"room below and right", 300, 200, false, false},
        {"near the bottom", 300, desktop.bottom - 20, true, false},
        {"near the right edge", desktop.right - 20, 200, false, true},
    };
    for (const auto& c : cases) {
        CBmpMenu* menu = nullptr;
        ASSERT_NO_FATAL_FAILURE(Prepare(menu));
        Run(
            {
                Shown(1),
                [&] {
                    // Screen coordinates, like the point given to Track, so an edge can be
                    // compared with it without mapping.
                    const RECT place = wintest::WindowRect(windows[0]);
                    if (c.above)
                        EXPECT_EQ(place.bottom, c.y) << c.what;
                    else
                        EXPECT_EQ(place.top, c.y) << c.what;
                    if (c.left)
                        EXPECT_EQ(place.right, c.x) << c.what;
                    else
                        EXPECT_EQ(place.left, c.x) << c.what;
                    EXPECT_LE(place.bottom, desktop.bottom) << c.what;
                    PostKey(windows[0], VK_ESCAPE);
                    return true;
                },
                Shown(0),
            },
            c.x, c.y);
    }
}

TEST_F(BmpMenuTest, WithoutALiveOwnerNothingShows)
{
    CBmpMenu* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(menu));
    // Called without Run, so no steps could close a menu: Track has to return false before it
    // enters its loop.
    EXPECT_FALSE(menu->Track(0, 10, 10, nullptr, nullptr));
    CWnd gone;
    gone.CreateEx(0, nullptr, "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    // The CWnd object still exists but its window does not, so a check for a null pointer alone
    // would let this owner through.
    gone.DestroyWindow();
    EXPECT_FALSE(menu->Track(0, 10, 10, &gone, nullptr));
    EXPECT_TRUE(MenuWindows().empty());
}

TEST_F(BmpMenuTest, ARealClickChoosesTheItemUnderThePointer)
{
    CBmpMenu* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(menu));
    Run({
        Shown(1),
        [&] {
            PointAt(windows[0], ROW_SAVE);
            return true;
        },
        [&] { return owner.Saw("select 101"); },
        [&] {
            wintest::PressLeftButton();
            wintest::ReleaseLeftButton();
            return true;
        },
        Shown(0),
    });
    EXPECT_TRUE(owner.Saw("command 101"));
}
