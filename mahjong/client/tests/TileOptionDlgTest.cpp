// The option dialog driven by messages while it runs modally: what it shows for the values it is
// given, what OK and Cancel return, and what the game dialog stores after each.
#include "TileTableTestSupport.h"

#include "Resource.h"
#include "TileOptionDlg.h"
#include "WinTest.h"

#include <functional>

namespace {

// Runs `steps` on the option dialog once it is up, from a thread timer of the modal loop.
class CDialogDriver
{
public:
    using Steps = std::function<void(HWND)>;
    // A timer procedure receives no object pointer, so the steps and the done flag are static and
    // only one driver may be in use at a time. Create it before the blocking DoModal call: the
    // modal loop then dispatches the timer, which looks for the dialog about every 50 ms.
    explicit CDialogDriver(Steps steps)
    {
        s_steps = std::move(steps);
        s_ran = false;
        m_timer = ::SetTimer(nullptr, 0, 50, &CDialogDriver::OnTimer);
    }
    // A timer made without a window is identified only by the id SetTimer returned, so that id is
    // kept to stop it.
    ~CDialogDriver() { ::KillTimer(nullptr, m_timer); }
    static bool Ran() { return s_ran; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_ran)
            return;
        HWND dialog = wintest::FindTopLevel("#32770", nullptr, ::GetCurrentProcessId());
        // #32770 is the class of ordinary dialogs, so the language combo is what tells the option
        // dialog from another one. Waiting for visibility puts the steps after WM_INITDIALOG. If a
        // condition fails, this tick does nothing and the next one tries again.
        if (dialog == nullptr || ::GetDlgItem(dialog, IDC_OPTION_LANGUAGE) == nullptr || !::IsWindowVisible(dialog))
            return;
        // Set before the steps run, so a tick dispatched from inside them cannot start them a
        // second time.
        s_ran = true;
        s_steps(dialog);
    }
    static inline Steps s_steps;
    static inline bool s_ran = false;
    UINT_PTR m_timer = 0;
};

// The defaults match no real reading: button states start at 0, and a combo without a selection
// reports CB_ERR, which is -1. A Shown that was never filled therefore fails the comparisons.
struct Shown
{
    int sound = -1;
    int watch = -1;
    int selection = -2;
    std::vector<std::string> languages;
};

Shown ReadShown(HWND dialog)
{
    Shown shown;
    shown.sound = wintest::CheckState(wintest::Child(dialog, IDC_OPTION_SOUND));
    shown.watch = wintest::CheckState(wintest::Child(dialog, IDC_OPTION_WATCH));
    shown.selection = wintest::ComboSelection(wintest::Child(dialog, IDC_OPTION_LANGUAGE));
    shown.languages = wintest::ComboItems(wintest::Child(dialog, IDC_OPTION_LANGUAGE));
    return shown;
}

// Posts the click instead of sending it, so the timer callback returns first and the modal loop
// handles the command afterwards.
void Press(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

class TileOptionDlgTest : public CScratchFolderTest
{};

TEST_F(TileOptionDlgTest, ShowsTheGivenValuesAndReturnsThemOnOk)
{
    struct Case
    {
        int sound, watch, mandarin;
        int shownSound, shownWatch, shownSelection;
    };
    // The rows cover the four pairings of sound and watch. The language index runs opposite to the
    // flag: useMandarin 1 selects entry 0, and useMandarin 0 selects entry 1.
    const Case cases[] = {
        {1, 1, 1, BST_CHECKED, BST_CHECKED, 0},
        {0, 1, 0, BST_UNCHECKED, BST_CHECKED, 1},
        {1, 0, 0, BST_CHECKED, BST_UNCHECKED, 1},
        {0, 0, 1, BST_UNCHECKED, BST_UNCHECKED, 0},
    };
    for (const Case& c : cases) {
        CTileOptionDlg options;
        options.soundEnabled = c.sound;
        options.allowWatch = c.watch;
        options.useMandarin = c.mandarin;
        Shown shown;
        CDialogDriver driver([&](HWND dialog) {
            shown = ReadShown(dialog);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(options.DoModal(), IDOK);
        // DoModal can also return because the dialog could not be created; without this check the
        // comparisons below would then judge values that were never read.
        ASSERT_TRUE(CDialogDriver::Ran());
        EXPECT_EQ(shown.sound, c.shownSound) << "sound " << c.sound;
        EXPECT_EQ(shown.watch, c.shownWatch) << "watch " << c.watch;
        EXPECT_EQ(shown.selection, c.shownSelection) << "mandarin " << c.mandarin;
        // The order matters as well as the text, because the selection is checked by index: entry
        // 0 is Mandarin and entry 1 is dialect.
        const std::vector<std::string> languages = {"使用普通话", "使用方言"};
        EXPECT_EQ(shown.languages, languages) << "got " << JoinLines(shown.languages);
        EXPECT_EQ(options.soundEnabled, c.sound);
        EXPECT_EQ(options.allowWatch, c.watch);
        EXPECT_EQ(options.useMandarin, c.mandarin);
    }
}

TEST_F(TileOptionDlgTest, TextMatchingNoEntryMeansDialect)
{
    CTileOptionDlg options;
    // Starts at 1 so that the 0 expected at the end has to come from the OK handling, not from the
    // starting value.
    options.useMandarin = 1;
    CDialogDriver driver([](HWND dialog) {
        HWND combo = wintest::Child(dialog, IDC_OPTION_LANGUAGE);
        ::SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("粤语"));
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(options.DoModal(), IDOK);
    EXPECT_EQ(options.useMandarin, 0);
}

TEST_F(TileOptionDlgTest, CancelKeepsTheFields)
{
    CTileOptionDlg options;
    options.soundEnabled = 0;
    options.allowWatch = 1;
    options.useMandarin = 1;
    // Each control is moved away from its field's value, so a Cancel that copied the controls back
    // would change all three fields.
    CDialogDriver driver([](HWND dialog) {
        wintest::PressButton(wintest::Child(dialog, IDC_OPTION_SOUND));
        wintest::PressButton(wintest::Child(dialog, IDC_OPTION_WATCH));
        ::SendMessageA(wintest::Child(dialog, IDC_OPTION_LANGUAGE), CB_SETCURSEL, 1, 0);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(options.DoModal(), IDCANCEL);
    EXPECT_EQ(options.soundEnabled, 0);
    EXPECT_EQ(options.allowWatch, 1);
    EXPECT_EQ(options.useMandarin, 1);
}

TEST_F(TileOptionDlgTest, GameDialogAppliesOkAndStoresTheVoiceLanguage)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    // The presses below toggle the check boxes, so the later "off" results hold only if sound and
    // watching start on. The qualified calls pick CGameFrameDlg's own functions even if a derived
    // class overrides or hides them.
    ASSERT_TRUE(dialog.IsMandarinVoice());
    ASSERT_TRUE(dialog.CGameFrameDlg::IsEnableSound());
    ASSERT_TRUE(dialog.CGameFrameDlg::IsUserWatchAllowed());
    {
        // The inner block ends this driver's timer before the second driver replaces the shared
        // steps. CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so the new language has to be
        // picked up from the combo itself.
        CDialogDriver driver([](HWND options) {
            wintest::PressButton(wintest::Child(options, IDC_OPTION_SOUND));
            wintest::PressButton(wintest::Child(options, IDC_OPTION_WATCH));
            ::SendMessageA(wintest::Child(options, IDC_OPTION_LANGUAGE), CB_SETCURSEL, 1, 0);
            Press(options, IDOK);
        });
        dialog.OnOptionDialog();
        ASSERT_TRUE(CDialogDriver::Ran());
    }
    EXPECT_FALSE(dialog.CGameFrameDlg::IsEnableSound());
    EXPECT_FALSE(dialog.CGameFrameDlg::IsUserWatchAllowed());
    EXPECT_FALSE(dialog.IsMandarinVoice());
    EXPECT_EQ(StoredMandarinValue(), "0");
    {
        // The second round changes only the language, back to entry 0, which shows that the stored
        // value is overwritten in both directions: "0" after the first OK, "1" after this one.
        CDialogDriver driver([](HWND options) {
            ::SendMessageA(wintest::Child(options, IDC_OPTION_LANGUAGE), CB_SETCURSEL, 0, 0);
            Press(options, IDOK);
        });
        dialog.OnOptionDialog();
    }
    EXPECT_TRUE(dialog.IsMandarinVoice());
    EXPECT_EQ(StoredMandarinValue(), "1");
}

TEST_F(TileOptionDlgTest, GameDialogCancelWritesNothing)
{
    CRunningTable table;
    ASSERT_TRUE(table.IsRunning());
    CTileTableDlg& dialog = table.Dialog();
    CDialogDriver driver([](HWND options) {
        wintest::PressButton(wintest::Child(options, IDC_OPTION_SOUND));
        ::SendMessageA(wintest::Child(options, IDC_OPTION_LANGUAGE), CB_SETCURSEL, 1, 0);
        Press(options, IDCANCEL);
    });
    dialog.OnOptionDialog();
    ASSERT_TRUE(CDialogDriver::Ran());
    EXPECT_TRUE(dialog.CGameFrameDlg::IsEnableSound());
    EXPECT_TRUE(dialog.IsMandarinVoice());
    // The file must not exist at all, so this also requires that starting the table did not create
    // it.
    EXPECT_EQ(::GetFileAttributesA("ZUNO\\ZUNO.ini"), INVALID_FILE_ATTRIBUTES) << "Cancel wrote ZUNO\\ZUNO.ini";
}

}  // namespace
