#include "MIVO_MsgDlg.h"

#include "ExceptionLog.h"
#include "Resource.h"

namespace {

const char kSource[] = "MIVO_MsgDlg";
const DWORD kNoticeStyle = 0x80000008;
const COLORREF kTextColour = 0x804000;
const int kKindX = 10, kKindY = 5;

}  // namespace

BEGIN_MESSAGE_MAP(CMIVO_MsgDlg, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMIVO_MsgDlg::CMIVO_MsgDlg() : m_background(IDB_NOTICE_BACKGROUND), m_slide(*this)
{
    m_font.CreatePointFont(90, "宋体");
}

CMIVO_MsgDlg::~CMIVO_MsgDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

void CMIVO_MsgDlg::SetKind(const std::string& kind)
{
    m_kind = kind;
    m_slide.SetKind(kind);
}

BOOL CMIVO_MsgDlg::OpenNotice(HWND owner)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        m_owner = owner;
        // The system's colour 1 (COLOR_BACKGROUND) as the class brush: its value is the index + 1.
        LPCSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_HAND),
                                                 reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1)));
        if (!CreateEx(0, windowClass, "", kNoticeStyle, 0, 0, 0, 0, owner, nullptr))
            return FALSE;
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_slide.Start();
        return TRUE;
    });
}

// ---- the motion's window ---------------------------------------------------------------------

void CMIVO_MsgDlg::StartTimer(unsigned id, unsigned milliseconds) { SetTimer(id, milliseconds); }

void CMIVO_MsgDlg::StopTimer(unsigned id) { KillTimer(id); }

tagWorkArea NoticeWorkArea(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    tagWorkArea work;
    if (::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        work = {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
    } else {
        RECT area{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        work = {area.left, area.top, area.right, area.bottom};
    }
    return work;
}

tagWorkArea CMIVO_MsgDlg::WorkArea() { return NoticeWorkArea(m_hWnd); }

void CMIVO_MsgDlg::Place(const tagNoticePlace& place)
{
    SetWindowPos(nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

void CMIVO_MsgDlg::CloseWindow() { SendMessage(WM_CLOSE); }

void CMIVO_MsgDlg::NotifyClosed() { ::PostMessageA(m_owner, WM_NOTICE_CLOSED, reinterpret_cast<WPARAM>(this), 0); }

// ---- messages ---------------------------------------------------------------------------------

void CMIVO_MsgDlg::OnTimer(UINT id)
{
    GuardedCallFrom(kSource, __LINE__, [&] { m_slide.OnTimer(id); });
}

void CMIVO_MsgDlg::OnLButtonDown(UINT, CPoint)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        const std::weak_ptr<int> alive = m_lifetime;
        const HWND owner = m_owner;
        // Copies: nothing of the notice is used while the dialog runs.
        const bool request = m_slide.IsRequest();
        tagFriendRequest requester = m_requester;
        requester.account = m_name;
        requester.requestText = m_requestText;
        const RequestDialog dialog = m_requestDialog;
        m_slide.Closed();
        SendMessage(WM_CLOSE);
        if (request && dialog)
            dialog(requester);
        // The friends window may have deleted the notice while the dialog ran (a duplicate
        // login, a reconnect, its own end): then nothing of it may be touched.
        if (alive.expired())
            return;
        ::PostMessageA(owner, WM_NOTICE_CLOSED, reinterpret_cast<WPARAM>(this), 0);
    });
}

void CMIVO_MsgDlg::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CPaintDC dc(this);
        Paint(&dc);
    });
}

// The notice is drawn at its full size, whatever part of it has risen: the window shows its top,
// so it slides in and out instead of being squeezed.
void CMIVO_MsgDlg::Paint(CDC* dc)
{
    m_background.Draw(dc, 0, 0, kNoticeWidth, kNoticeHeight);
    CFont* oldFont = dc->SelectObject(&m_font);
    dc->SetTextColor(kTextColour);
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(kKindX, kKindY, m_kind.c_str(), static_cast<int>(m_kind.size()));
    for (const tagNoticeLine& line : NoticeLines(m_kind, m_name)) {
        CRect area(0, line.top, kNoticeWidth, kNoticeHeight);
        dc->DrawText(line.text.c_str(), static_cast<int>(line.text.size()), &area,
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    dc->SelectObject(oldFont);
}
