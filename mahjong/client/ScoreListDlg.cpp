/*
 * Presents a finished round as a skinned window that is painted off-screen and copied over in one
 * step. SetResult stores the record, the game dialog and the no-winner flag, then shows the
 * window; painting draws nothing until that dialog pointer is set. OnPaint lays down the skin and
 * winning tile, and DrawScoreResults adds the texts and banner that BuildResultPage works out from
 * the record and the table's rules. Timer ticks write the countdown and finally hide the window,
 * which stays alive for the next round.
 */
#include "ScoreListDlg.h"
#include "SkinRegion.h"

#include "ITableInfo.h"
#include "Resource.h"
#include "SkinAttribute.h"
#include "TextConversion.h"
#include "TileResources.h"
#include "TileResultText.h"
#include "TileTableDlg.h"

#include <algorithm>
#include <cstring>
#include <string>

// mingw's GDI+ headers use min and max without defining them.
using std::max;
using std::min;
#include <gdiplus.h>

IMPLEMENT_DYNAMIC(CScoreListDlg, CDialog)

BEGIN_MESSAGE_MAP(CScoreListDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_RESULT_CLOSE, OnClose)
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Height in pixels of the band at the top of the client area that acts as a title bar: y from 0 to
// 34, since PtInRect leaves out the bottom edge.
constexpr int kDragStripHeight = 35;
// Template 501 and its countdown text, in dialog units.
constexpr SIZE kTemplateUnits{271, 321};
// Written as left, top, left + width, top + height, so the text is 25 units wide and 8 high.
constexpr RECT kCountdownUnits{173, 291, 173 + 25, 291 + 8};

}  // namespace

CScoreListDlg::CScoreListDlg(ITableInfo* info, CWnd* parent) : CDialog(IDD_TILE_RESULT, parent), m_tableInfo(info)
{
    m_skin.SetLoadInfo(IDB_RESULT_BACK, ::GetModuleHandleA(nullptr), TRUE);
}

CScoreListDlg::~CScoreListDlg()
{
    // OnCtlColor creates this brush on first need and Windows does not take it over, so it is
    // freed here; it is still null if the countdown was never coloured.
    if (m_ctlBrush != nullptr)
        ::DeleteObject(m_ctlBrush);
}

// Fits the window to the background bitmap before placing the controls. If the bitmap cannot be
// loaded, the window and countdown keep their template positions, while the close button is still
// set up.
BOOL CScoreListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(IDB_RESULT_BACK), (LPCSTR)RT_BITMAP);
    m_background.Attach(::LoadBitmapA(module, MAKEINTRESOURCEA(IDB_RESULT_BACK)));
    BITMAP info{};
    if (m_background.GetSafeHandle() != nullptr &&
        ::GetObjectA(m_background.GetSafeHandle(), sizeof info, &info) != 0) {
        CRect window;
        GetWindowRect(&window);
        // GetWindowRect answers in screen coordinates but MoveWindow on a child expects its
        // parent's client coordinates; without the conversion the window would shift by the
        // parent's screen position.
        if (GetParent() != nullptr)
            GetParent()->ScreenToClient(&window);
        MoveWindow(window.left, window.top, info.bmWidth, info.bmHeight, FALSE);
        PlaceCountdown(info.bmWidth, info.bmHeight);
    }
    m_closeButton.SubclassDlgItem(IDC_RESULT_CLOSE, this);
    // The picture is set before the move below, which takes the button's size from it.
    m_closeButton.SetButtonImage(IDB_RESULT_CLOSE, ::GetModuleHandleA(nullptr), 5, TRUE);
    // Centred, with its bottom edge 20 pixels above the skin's: a skin 400 wide and a button 80
    // wide give x = 160.
    m_closeButton.MoveWindow((m_skin.GetWidth() - m_closeButton.GetWidth()) / 2,
                             m_skin.GetHeight() - m_closeButton.GetHeight() - 20, m_closeButton.GetWidth(),
                             m_closeButton.GetHeight(), TRUE);
    return TRUE;
}

// The template's dialog units were laid out for the background: 271 x 321 units for its pixels.
// The font substitute's base units are larger than the template's font's and would put the
// countdown below the window's bottom edge, so it is placed by that ratio instead, at least one
// line of its font high.
void CScoreListDlg::PlaceCountdown(int backgroundWidth, int backgroundHeight)
{
    CWnd* countdownText = GetDlgItem(IDC_RESULT_COUNTDOWN);
    if (countdownText == nullptr)
        return;
    int lineHeight = 0;
    {
        CClientDC dc(countdownText);
        // A control using the system font answers null; selecting that fails and the DC's default
        // font is measured instead.
        const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(countdownText->SendMessage(WM_GETFONT));
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
        TEXTMETRICA metrics{};
        if (::GetTextMetricsA(dc.GetSafeHdc(), &metrics))
            lineHeight = metrics.tmHeight;
        ::SelectObject(dc.GetSafeHdc(), old);
    }
    // Multiplying before dividing keeps the integer result exact to the pixel. For a 542 x 642
    // background, twice the template's units, this gives x 346, y 582, width 50 and height 16.
    const int x = kCountdownUnits.left * backgroundWidth / kTemplateUnits.cx;
    const int y = kCountdownUnits.top * backgroundHeight / kTemplateUnits.cy;
    const int width = (kCountdownUnits.right - kCountdownUnits.left) * backgroundWidth / kTemplateUnits.cx;
    const int height = std::max<int>(
        (kCountdownUnits.bottom - kCountdownUnits.top) * backgroundHeight / kTemplateUnits.cy, lineHeight);
    countdownText->MoveWindow(x, y, width, height, FALSE);
}

// The record is copied, so the caller may reuse its own at once. The dialog is kept as a bare
// pointer and must outlive the painting of this window.
void CScoreListDlg::SetResult(const tagTileRoundResult& record, CTileTableDlg* dialog, BYTE noWinnerFlag)
{
    m_gameDlg = dialog;
    std::memcpy(&m_result, &record, sizeof m_result);
    m_noWinner = noWinnerFlag;
    Invalidate(TRUE);
    ShowWindow(SW_SHOW);
}

bool CScoreListDlg::SetWindowRegion() { return ApplySkinRegion(*this, m_skin); }

// Writes the number before lowering it, so from 20 the ticks show 20, 19 and so on to 0. The tick
// that shows 0, the twenty-first, stops the timer, hides the window and puts 20 back for the next
// result.
void CScoreListDlg::OnTimer(UINT id)
{
    if (id != IDT_RESULT_COUNTDOWN) {
        Default();
        return;
    }
    char text[16];
    wsprintfA(text, "%d", m_countdown);
    SetDlgItemText(IDC_RESULT_COUNTDOWN, text);
    if (m_countdown < 1) {
        KillTimer(IDT_RESULT_COUNTDOWN);
        ShowWindow(SW_HIDE);
        m_countdown = 20;
    } else {
        --m_countdown;
    }
}

// Hides rather than destroys, so SetResult can show the same window again.
void CScoreListDlg::OnClose() { ShowWindow(SW_HIDE); }

void CScoreListDlg::OnLButtonDown(UINT, CPoint point)
{
    CRect strip;
    GetClientRect(&strip);
    strip.bottom = strip.top + kDragStripHeight;
    // A caption press makes the default window procedure start moving the window, which lets the
    // player drag it without a real title bar.
    if (strip.PtInRect(point))
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}

// Gives the countdown text a background that blends into the skin by sampling one skin pixel. The
// brush is made once and kept, since a new one at each repaint would leak; white stands in when
// there is no skin or the pixel cannot be read.
HBRUSH CScoreListDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd == nullptr || wnd->GetDlgCtrlID() != IDC_RESULT_COUNTDOWN)
        return CDialog::OnCtlColor(dc, wnd, ctlColor);
    dc->SetBkMode(TRANSPARENT);
    if (m_ctlBrush == nullptr) {
        COLORREF colour = RGB(255, 255, 255);
        if (!m_skin.IsNull()) {
            colour = ::GetPixel(m_skin.GetDC(), 140, 350);
            m_skin.ReleaseDC();
        }
        m_ctlBrush = ::CreateSolidBrush(colour == CLR_INVALID ? RGB(255, 255, 255) : colour);
    }
    return m_ctlBrush;
}

// Claims the erasing is done, because OnPaint covers the whole client area; a separate erase would
// flicker.
BOOL CScoreListDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CScoreListDlg::OnDestroy()
{
    KillTimer(IDT_RESULT_COUNTDOWN);
    Default();
}

void CScoreListDlg::OnPaint()
{
    // Constructed before the early return on purpose: it validates the update region, and without
    // that Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    if (m_gameDlg == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap canvas;
    // Made compatible with the paint DC, not with the memory DC, whose initial one-pixel bitmap is
    // monochrome and would yield a monochrome canvas.
    canvas.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&canvas);
    m_skin.AlphaDrawImage(&memory, 0, 0, RGB(255, 0, 255));
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(RGB(0, 0, 0));
    HGDIOBJ oldFont = nullptr;
    if (CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr)
        oldFont = ::SelectObject(memory.GetSafeHdc(), CSkinAttribute::m_DefaultFont.GetSafeHandle());
    if (m_noWinner == 0 && m_result.endKind == TILE_END_WON) {
        // The winning tile; the texts come with DrawScoreResults.
        theTileResources.m_stripBottom.DrawTile(&memory, CTileCode::ToDisplay(m_result.winningTile), 55, 76);
    }
    DrawScoreResults(&memory);
    // The font is shared and the canvas is local, so both are selected out before the memory DC
    // and the canvas are destroyed.
    if (oldFont != nullptr)
        ::SelectObject(memory.GetSafeHdc(), oldFont);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}

// Needs m_gameDlg set, which OnPaint checks, and the text font already selected into dc, because
// the average character width measured here steers the page layout.
void CScoreListDlg::DrawScoreResults(CDC* dc)
{
    // Zeroed first, so the names are empty strings when there is no table information.
    char names[4][32] = {};
    if (m_tableInfo != nullptr)
        m_tableInfo->GetPlayerNames(names);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc->GetSafeHdc(), &metrics);
    tileview::ResultInput input;
    input.record = &m_result;
    input.names = names;
    const CTileRules& rules = m_gameDlg->Rules();
    input.banker = rules.banker;
    input.currentSeat = rules.currentSeat;
    for (int chair = 0; chair < 4; ++chair)
        input.flowerTai[chair] = rules.CountFlowerTai(static_cast<uint8_t>(chair));
    input.averageCharWidth = metrics.tmAveCharWidth;
    // A record that says won while the no-winner flag is set contradicts itself; no text is drawn
    // then, just as OnPaint leaves out the tile.
    if (m_noWinner != 0 && m_result.endKind == TILE_END_WON)
        return;
    const tileview::ResultPage page = tileview::BuildResultPage(input);
    for (const tileview::ResultText& text : page.texts) {
        // Width 0 marks free text drawn from its top-left point; other texts get a cell, centred
        // vertically and aligned left or right in it.
        if (text.width == 0) {
            dc->TextOut(text.x, text.y, text.text.c_str(), static_cast<int>(text.text.size()));
            continue;
        }
        RECT cell{text.x, text.y, text.x + text.width, text.y + text.height};
        ::DrawTextA(dc->GetSafeHdc(), text.text.c_str(), static_cast<int>(text.text.size()), &cell,
                    DT_SINGLELINE | DT_VCENTER | (text.alignRight ? DT_RIGHT : DT_LEFT));
    }
    if (!page.banner.empty())
        DrawBanner(dc, page.banner.c_str(), page.bannerX, page.bannerY);
}

// Draws with the first listed family that is installed and yields a bold 15-point font, then
// stops; if none does, nothing is drawn.
void CScoreListDlg::DrawBanner(CDC* dc, const char* text, int x, int y)
{
    // 楷体_GB2312 first, then 宋体; where neither family exists (GDI+ does not follow the
    // font substitutes of the prefix), any CJK family that does, so the line is never lost.
    static const char* const families[] = {"楷体_GB2312",         "宋体",           "SimSun",       "WenQuanYi Zen Hei",
                                           "WenQuanYi Micro Hei", "AR PL UMing CN", "AR PL UKai CN"};
    const std::u16string wide = AnsiToUtf16(text);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    for (const char* name : families) {
        const std::u16string familyName = AnsiToUtf16(name);
        Gdiplus::FontFamily family(AsWide(familyName));
        if (family.GetLastStatus() != Gdiplus::Ok || !family.IsAvailable())
            continue;
        Gdiplus::Font font(&family, 15.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPoint);
        if (font.GetLastStatus() != Gdiplus::Ok)
            continue;
        Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF, 0xFF, 0xFF, 0x11));
        graphics.DrawString(AsWide(wide), static_cast<INT>(wide.size()), &font,
                            Gdiplus::PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y)), &brush);
        return;
    }
}
