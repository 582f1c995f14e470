/*
 * Turns the actions the rules allow into live buttons, and a press into a message for the game
 * dialog. ShowActions stores the claimed tile, the mask and the kong tiles, then maps them to
 * button bits for EnableButtons; the click handlers later read the stored values. Claims go
 * through PostAction, which queues WM_TILE_ACTION. Listen takes another path: it arms a flag on
 * the dialog, hides the panel and redraws the table.
 */
#include "ControlDlg.h"
#include "SkinRegion.h"

#include "Resource.h"
#include "TileTableDlg.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CControlDlg, CDialog)

BEGIN_MESSAGE_MAP(CControlDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_PANEL_CHOW, OnChow)
    ON_BN_CLICKED(IDC_PANEL_PUNG, OnPung)
    ON_BN_CLICKED(IDC_PANEL_KONG, OnKong)
    ON_BN_CLICKED(IDC_PANEL_LISTEN, OnListen)
    ON_BN_CLICKED(IDC_PANEL_WIN, OnWin)
    ON_BN_CLICKED(IDC_PANEL_PASS, OnPass)
END_MESSAGE_MAP()

namespace {

constexpr int kRoundButton = 35;
constexpr int kPassWidth = 46;
constexpr int kPassHeight = 26;
// The listen button sits inside the 155 x 74 background, left of Pass and under 碰 and 杠, so a
// listen offer can be taken: the template's own place lies outside the panel's shape.
constexpr int kListenX = 55;
// The button covers x 55 to 90 and y 38 to 73, so it just fits the height of 74 and ends 10 pixels
// before Pass at x 100.
constexpr int kListenY = 38;

}  // namespace

CControlDlg::CControlDlg(CTileTableDlg* dialog, CWnd* parent) : CDialog(IDD_TILE_PANEL, parent), m_gameDialog(dialog)
{
    m_background.SetLoadInfo(IDB_PANEL_BACK, ::GetModuleHandleA(nullptr), TRUE);
}

void CControlDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PANEL_CHOW, m_chowButton);
    DDX_Control(dx, IDC_PANEL_PUNG, m_pungButton);
    DDX_Control(dx, IDC_PANEL_KONG, m_kongButton);
    DDX_Control(dx, IDC_PANEL_LISTEN, m_listenButton);
    DDX_Control(dx, IDC_PANEL_WIN, m_winButton);
    DDX_Control(dx, IDC_PANEL_PASS, m_passButton);
}

BOOL CControlDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the button members to their windows;
    // moving or enabling them earlier would have no window to act on.
    CDialog::OnInitDialog();
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    m_chowButton.SetButtonImage(IDB_PANEL_CHOW, module, 5, TRUE);
    m_pungButton.SetButtonImage(IDB_PANEL_PUNG, module, 5, TRUE);
    m_kongButton.SetButtonImage(IDB_PANEL_KONG, module, 5, TRUE);
    m_listenButton.SetButtonImage(IDB_PANEL_LISTEN, module, 5, TRUE);
    m_winButton.SetButtonImage(IDB_PANEL_WIN, module, 5, TRUE);
    m_passButton.SetButtonImage(IDB_PANEL_PASS, module, 5, TRUE);
    m_chowButton.MoveWindow(5, 5, kRoundButton, kRoundButton, TRUE);
    m_pungButton.MoveWindow(40, 5, kRoundButton, kRoundButton, TRUE);
    m_kongButton.MoveWindow(75, 5, kRoundButton, kRoundButton, TRUE);
    m_winButton.MoveWindow(110, 5, kRoundButton, kRoundButton, TRUE);
    m_passButton.MoveWindow(100, 43, kPassWidth, kPassHeight, TRUE);
    m_listenButton.MoveWindow(kListenX, kListenY, kRoundButton, kRoundButton, TRUE);
    m_listenButton.ShowWindow(SW_SHOW);
    m_chowButton.EnableWindow(FALSE);
    m_pungButton.EnableWindow(FALSE);
    m_kongButton.EnableWindow(FALSE);
    m_winButton.EnableWindow(FALSE);
    m_passButton.EnableWindow(FALSE);
    return TRUE;
}

void CControlDlg::OnPaint()
{
    CPaintDC dc(this);
    m_background.AlphaDrawImage(&dc, 0, 0, RGB(255, 0, 255));
}

// The kong argument may be null; otherwise it must point to at least 4 readable bytes. The fifth
// byte of m_kongTiles stays 0 and so ends the list.
void CControlDlg::ShowActions(BYTE claimed, BYTE mask, const BYTE* kong)
{
    m_claimedTile = claimed;
    m_actionMask = mask;
    std::memset(m_kongTiles, 0, sizeof m_kongTiles);
    if (kong != nullptr)
        std::memcpy(m_kongTiles, kong, 4);
    // The mask and the button bits are numbered differently (win is 32 in one, 16 in the other),
    // so each is translated. A mask of 9, low chow plus pung, gives bits 3 and enables chow, pung
    // and Pass.
    BYTE bits = 0;
    if (mask & (TILE_MASK_CHOW_LOW | TILE_MASK_CHOW_MIDDLE | TILE_MASK_CHOW_HIGH))
        bits |= TILE_ENABLE_CHOW;
    if (mask & TILE_MASK_PUNG)
        bits |= TILE_ENABLE_PUNG;
    // A kong tile in the list enables the button even when the mask has no kong bit.
    if ((mask & TILE_MASK_KONG) || m_kongTiles[0] != 0)
        bits |= TILE_ENABLE_KONG;
    if (mask & TILE_MASK_WIN)
        bits |= TILE_ENABLE_WIN;
    EnableButtons(bits);
    ShowWindow(SW_SHOW);
}

void CControlDlg::EnableButtons(BYTE bits)
{
    m_chowButton.EnableWindow((bits & TILE_ENABLE_CHOW) != 0);
    m_pungButton.EnableWindow((bits & TILE_ENABLE_PUNG) != 0);
    m_kongButton.EnableWindow((bits & TILE_ENABLE_KONG) != 0);
    m_winButton.EnableWindow((bits & TILE_ENABLE_WIN) != 0);
    m_passButton.EnableWindow(bits != 0);
}

// Leaves the stored tile, mask and kong list as the last ShowActions set them.
void CControlDlg::ShowListenOnly()
{
    EnableButtons(0);
    m_listenButton.EnableWindow(TRUE);
    ShowWindow(SW_SHOW);
}

void CControlDlg::EnableListen(bool enable) { m_listenButton.EnableWindow(enable ? TRUE : FALSE); }

// Leaves the listen button as it is, because listen is switched separately through EnableListen.
void CControlDlg::DisableClaims()
{
    m_chowButton.EnableWindow(FALSE);
    m_pungButton.EnableWindow(FALSE);
    m_kongButton.EnableWindow(FALSE);
    m_winButton.EnableWindow(FALSE);
    m_passButton.EnableWindow(FALSE);
}

// Posting returns before the dialog handles the action, so the click handler finishes first.
// Without a dialog window the action is dropped.
void CControlDlg::PostAction(WPARAM action, LPARAM tile)
{
    if (m_gameDialog != nullptr && m_gameDialog->GetSafeHwnd() != nullptr)
        m_gameDialog->PostMessage(WM_TILE_ACTION, action, tile);
}

void CControlDlg::OnChow()
{
    DisableClaims();
    // A non-zero result is the chow to claim and is posted at once. On zero nothing is posted, and
    // the redraw lets the hand show an open chow choice.
    if (const BYTE chow = m_gameDialog->ChowChoice().Open(m_claimedTile, m_actionMask)) {
        PostAction(chow, m_claimedTile);
        return;
    }
    m_gameDialog->TableView().ReDrawGameView(2);
}

void CControlDlg::OnPung()
{
    DisableClaims();
    PostAction(TILE_MASK_PUNG, m_claimedTile);
}

void CControlDlg::OnKong()
{
    DisableClaims();
    // Claims the first tile of the list, which is 0 if ShowActions was given no list.
    PostAction(TILE_MASK_KONG, m_kongTiles[0]);
}

void CControlDlg::OnWin()
{
    PostAction(TILE_MASK_WIN, 0);
    DisableClaims();
}

void CControlDlg::OnPass()
{
    // With listen armed the round discards the drawn tile itself, after it has sent the pass.
    PostAction(0, 0);
    DisableClaims();
    // While the choice is open the hand darkens every tile that is not a chow candidate, so
    // passing must end it.
    m_gameDialog->ChowChoice().Close();
}

// Posts no action; the armed flag makes the redrawn hand mark the listen candidates.
void CControlDlg::OnListen()
{
    DisableClaims();
    m_gameDialog->SetListenArmed(true);
    ShowWindow(SW_HIDE);
    m_gameDialog->TableView().ReDrawGameView(2);
}

bool CControlDlg::SetImageRegion() { return ApplySkinRegion(*this, m_background); }
