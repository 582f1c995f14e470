// The action panel: the small skinned panel offering chow, pung, kong, listen, win and pass.
// A child of the table view, created hidden and shown by the round logic with the actions the
// rules allow; each press posts one WM_TILE_ACTION to the game dialog and disables the buttons.
#pragma once

#include "EllipseButton.h"
#include "SkinImage.h"
#include "mfc/afxdlg.h"

class CTileTableDlg;

// Action mask bits: a chow with the claimed tile lowest, middle or highest; pung; kong; win.
constexpr BYTE TILE_MASK_CHOW_LOW = 1;
constexpr BYTE TILE_MASK_CHOW_MIDDLE = 2;
constexpr BYTE TILE_MASK_CHOW_HIGH = 4;
constexpr BYTE TILE_MASK_PUNG = 8;
constexpr BYTE TILE_MASK_KONG = 16;
constexpr BYTE TILE_MASK_WIN = 32;

// CControlDlg::EnableButtons bits: 吃, 碰, 杠 and 胡 (Pass goes with any of them).
constexpr BYTE TILE_ENABLE_CHOW = 1;
constexpr BYTE TILE_ENABLE_PUNG = 2;
constexpr BYTE TILE_ENABLE_KONG = 4;
constexpr BYTE TILE_ENABLE_WIN = 16;

class CControlDlg : public CDialog
{
    DECLARE_DYNAMIC(CControlDlg)
public:
    CControlDlg(CTileTableDlg* dialog, CWnd* parent);
    ~CControlDlg() override = default;

    int GetWidth() const { return m_background.GetWidth(); }
    int GetHeight() const { return m_background.GetHeight(); }
    void ShowActions(BYTE claimedTile, BYTE actionMask, const BYTE* kongTiles);
    void EnableButtons(BYTE bits);
    // Shows the panel with only the listen button live.
    void ShowListenOnly();
    void EnableListen(bool enable);
    bool SetImageRegion();

    BYTE GetActionMask() const { return m_actionMask; }
    BYTE GetClaimedTile() const { return m_claimedTile; }
    const BYTE* GetKongTiles() const { return m_kongTiles; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Escape must not end a child panel.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg void OnChow();
    afx_msg void OnPung();
    afx_msg void OnKong();
    afx_msg void OnListen();
    afx_msg void OnWin();
    afx_msg void OnPass();
    DECLARE_MESSAGE_MAP()

private:
    void DisableClaims();
    void PostAction(WPARAM action, LPARAM tile);

    CSkinImage m_background;
    CEllipseButton m_chowButton, m_pungButton, m_kongButton, m_listenButton, m_winButton, m_passButton;
    BYTE m_actionMask = 0;
    BYTE m_claimedTile = 0;
    BYTE m_kongTiles[5] = {};
    CTileTableDlg* m_gameDialog;
};
