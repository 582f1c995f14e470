/*
 * Keeps one conversation's history and shows a single page of it in a rich edit. Buttons and
 * scroll requests work out a page number, TurnTo or LastPage makes it current, and ShowCurrentPage
 * puts that page into the edit. m_pageShown remembers which page the edit holds, so an unchanged
 * page is not built again; -1 forces a refill. While the window is hidden the edit is left alone,
 * and OnShowWindow fills it later. After a load or an append the caller runs CountPages,
 * UpdatePageButtons and LastPage in that order, since each uses what the one before it set.
 */
#include "ChatRecordDlg.h"

#include "mfc/afxdlgs.h"

#include "ConversationPrompts.h"
#include "ExceptionLog.h"
#include "FileBytes.h"
#include "SkinDialogParts.h"
#include "Resource.h"
#include "TextConversion.h"

namespace {

const char kSource[] = "ChatRecordDlg";
const char kTitle[] = "聊天记录";
// A history file is read whole; one of this size holds some hundred thousand messages.
const DWORD kMaxHistoryBytes = 64u * 1024u * 1024u;
// A page is about one visible height: rows of a text line's height, half-width characters wide.
const int kRowHeight = 20;
const int kUnitWidth = 7;

std::u16string Wide(const std::string& text) { return AnsiToUtf16(text); }

// Line and page steps count as a request to move on or back; dragging the thumb and the other
// codes map to SCROLL_ELSEWHERE.
ScrollRequest RequestOfCode(UINT code)
{
    switch (code) {
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        return SCROLL_FORWARD;
    case SB_LINEUP:
    case SB_PAGEUP:
        return SCROLL_BACK;
    default:
        return SCROLL_ELSEWHERE;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CChatRecordDlg, CMIVO_SkinDlg)
    ON_BN_CLICKED(IDC_RECORD_CLOSE, OnCancel)
    ON_BN_CLICKED(IDC_RECORD_EXPORT, OnExport)
    ON_BN_CLICKED(IDC_RECORD_FIRST, OnFirstPage)
    ON_BN_CLICKED(IDC_RECORD_PREVIOUS, OnPreviousPage)
    ON_BN_CLICKED(IDC_RECORD_NEXT, OnNextPage)
    ON_BN_CLICKED(IDC_RECORD_LAST, OnLastPage)
    ON_CONTROL(EN_KILLFOCUS, IDC_RECORD_HISTORY, OnHistoryKillFocus)
    ON_WM_SHOWWINDOW()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CChatRecordDlg::CChatRecordDlg() : CMIVO_SkinDlg(IDD_CHAT_RECORD, nullptr)
{
    SetTitle(kTitle);
    SetCentreOnScreen(true);
    // Only the pointer is stored, so this works before the edit has a window; the edit is a member
    // and cannot outlive its delegate.
    m_edit.SetDelegate(this);
}

CChatRecordDlg::~CChatRecordDlg() = default;

void CChatRecordDlg::DoDataExchange(CDataExchange* dx)
{
    CMIVO_SkinDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_RECORD_CLOSE, m_closeButton);
    DDX_Control(dx, IDC_RECORD_EXPORT, m_exportButton);
    DDX_Control(dx, IDC_RECORD_FIRST, m_firstButton);
    DDX_Control(dx, IDC_RECORD_PREVIOUS, m_previousButton);
    DDX_Control(dx, IDC_RECORD_NEXT, m_nextButton);
    DDX_Control(dx, IDC_RECORD_LAST, m_lastButton);
    DDX_Control(dx, IDC_RECORD_HISTORY, m_edit);
}

BOOL CChatRecordDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The base call comes first: the dialog's data exchange attaches the buttons and the edit
        // to their windows, and the lines below need those windows.
        CMIVO_SkinDlg::OnInitDialog();
        LayOutCloseButton(*this, m_closeButton);
        const struct
        {
            CEllipseButton* button;
            const char* caption;
        } buttons[] = {{&m_exportButton, "导出"},
                       {&m_firstButton, "首页"},
                       {&m_previousButton, "上页"},
                       {&m_nextButton, "下页"},
                       {&m_lastButton, "尾页"}};
        for (const auto& button : buttons)
            LayOutTextButton(*button.button, button.caption);
        SetLabel();
        // FALSE makes the edit use the given colour instead of the system's window colour.
        m_edit.SetBackgroundColor(FALSE, RGB(255, 255, 255));
        // Hands over a folder that SetPath stored before the edit had a window.
        m_edit.SetPath(m_pictureFolder.c_str(), m_pictureCount);

        CRect page;
        m_edit.GetClientRect(&page);
        tagPageShape shape;
        // Whole rows and units only: a client area 437 wide and 410 high with a 17 pixel scroll
        // bar gives 410 / 20 = 20 rows and (437 - 17) / 7 = 60 units.
        shape.rowsPerPage = page.Height() / kRowHeight;
        shape.unitsPerRow = (page.Width() - ::GetSystemMetrics(SM_CXVSCROLL)) / kUnitWidth;
        m_history.SetShape(shape);

        // A tool window that stands alone: no taskbar button, no owner.
        ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
        ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, 0);
        UpdatePageButtons();
        return TRUE;
    });
}

void CChatRecordDlg::SetPath(const std::string& folder, int count)
{
    m_pictureFolder = folder;
    m_pictureCount = count;
    if (m_edit.GetSafeHwnd())
        m_edit.SetPath(folder.c_str(), count);
}

bool CChatRecordDlg::LoadMessage(const std::string& path)
{
    std::vector<uint8_t> bytes;
    const bool read = ReadFileBytes(path.c_str(), bytes, kMaxHistoryBytes);
    // A file that is there but cannot be read is never written over with less.
    m_keepFile = !read && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Load stands before the && so that it runs even after a failed read; otherwise the previous
    // history would stay in place.
    const bool whole = m_history.Load(bytes.data(), bytes.size()) && read;
    // The new history may have the same page number with other content, so the number alone cannot
    // tell that the edit is out of date.
    m_pageShown = -1;
    return whole;
}

bool CChatRecordDlg::SaveMessage(const std::string& path) const
{
    // With m_keepFile set the write is not even tried, and the caller gets false.
    return !m_keepFile && ReplaceFileBytes(path.c_str(), m_history.Save());
}

// Only the history grows here; the page count, the buttons and the edit follow when the caller
// runs the three page methods.
void CChatRecordDlg::InsertString(const std::string& text, const CHARFORMAT2A& format)
{
    m_history.Append(Wide(text), ToRichFormat(format));
}

void CChatRecordDlg::TranslateInsert(const std::string& text, const CHARFORMAT2A& format)
{
    // The picture count takes part in the translation, so SetPath has to come before the first
    // translated text.
    m_history.AppendTranslated(Wide(text), ToRichFormat(format), m_pictureCount);
}

void CChatRecordDlg::Clear()
{
    m_history.Clear();
    // Emptying the history on purpose lifts the block on saving that a failed load had set.
    m_keepFile = false;
    m_pageShown = -1;
    CountPages();
    UpdatePageButtons();
    if (m_edit.GetSafeHwnd())
        m_edit.OnClearAll();
    // The edit is now as empty as the history, so the current page counts as shown and
    // OnShowWindow need not fill it again.
    m_pageShown = m_pages.current;
}

std::string CChatRecordDlg::TranslateText() const { return Utf16ToAnsi(m_history.Text(true)); }

void CChatRecordDlg::CountPages()
{
    // Only an empty history resets the current page; after an append it keeps its old value until
    // LastPage moves it to the new total.
    m_pages.total = m_history.PageCount();
    if (m_history.Empty())
        m_pages.current = 0;
    SetLabel();
}

void CChatRecordDlg::UpdatePageButtons()
{
    // The leading :: is needed: without it the name would find this member, which takes no
    // arguments.
    const tagPageButtons buttons = ::UpdatePageButtons(m_pages, !m_history.Empty());
    if (!m_hWnd)
        return;
    m_firstButton.EnableWindow(buttons.first);
    m_previousButton.EnableWindow(buttons.previous);
    m_nextButton.EnableWindow(buttons.next);
    m_lastButton.EnableWindow(buttons.last);
    SetLabel();
}

void CChatRecordDlg::SetLabel()
{
    // The text is kept even without a window; OnInitDialog calls this again to put it into the
    // label.
    m_pageLabel = PageLabel(m_pages).c_str();
    if (m_hWnd)
        SetDlgItemText(IDC_RECORD_PAGE, m_pageLabel);
}

void CChatRecordDlg::LastPage()
{
    m_pages.current = m_pages.total;
    UpdatePageButtons();
    // A new message can land on the last page without changing its number, so the page is put in
    // again even when it is already the one shown.
    m_pageShown = -1;
    ShowCurrentPage(true);
}

// False means that the page stays the same; the scroll handlers pass this on, and the edit then
// scrolls by itself. On page 3, a request for 3 returns false and a request for 4 turns the page
// and returns true.
bool CChatRecordDlg::TurnTo(int page, bool showEnd)
{
    if (page == m_pages.current)
        return false;
    m_pages.current = page;
    UpdatePageButtons();
    ShowCurrentPage(showEnd);
    return true;
}

void CChatRecordDlg::ShowCurrentPage(bool showEnd)
{
    // A hidden viewer puts nothing into its rich edit: the page goes in when it shows.
    if (!m_hWnd || !IsWindowVisible()) {
        m_pageShown = -1;
        return;
    }
    // The fill is skipped for a page already in the edit, but the caret is still moved to the
    // wanted end.
    if (m_pageShown != m_pages.current) {
        m_edit.ShowDocument(m_history.Page(m_pages.current));
        m_pageShown = m_pages.current;
    }
    if (showEnd) {
        ScrollRichEditToEnd(m_edit);
    } else {
        m_edit.SetSel(0, 0);
        m_edit.SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

void CChatRecordDlg::OnShowWindow(BOOL show, UINT status)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CMIVO_SkinDlg::OnShowWindow(show, status);
        // WM_SHOWWINDOW comes before the window counts as visible, so ShowCurrentPage would return
        // without filling the edit; the page is therefore put in directly here.
        if (show && m_pageShown != m_pages.current) {
            m_edit.ShowDocument(m_history.Page(m_pages.current));
            m_pageShown = m_pages.current;
            ScrollRichEditToEnd(m_edit);
        }
    });
}

void CChatRecordDlg::OnFirstPage()
{
    // Pages count from 1, and 0 stands for no pages at all.
    GuardedCallFrom(kSource, __LINE__, [&] { TurnTo(m_pages.total > 0 ? 1 : 0, false); });
}

void CChatRecordDlg::OnPreviousPage()
{
    // Clamped at the first page: on page 1, max(0, 1) gives 1, which TurnTo ignores as no change.
    GuardedCallFrom(kSource, __LINE__,
                    [&] { TurnTo(std::max(m_pages.current - 1, m_pages.total > 0 ? 1 : 0), false); });
}

void CChatRecordDlg::OnNextPage()
{
    // Clamped at the last page: on page 5 of 5, min(6, 5) gives 5 and nothing happens.
    GuardedCallFrom(kSource, __LINE__, [&] { TurnTo(std::min(m_pages.current + 1, m_pages.total), false); });
}

void CChatRecordDlg::OnLastPage()
{
    GuardedCallFrom(kSource, __LINE__, [&] { LastPage(); });
}

bool CChatRecordDlg::OnVScroll(UINT code, UINT, CScrollBar*)
{
    const ScrollRequest request = RequestOfCode(code);
    // Runs before the edit scrolls, so AtTop and AtBottom describe the view as the user sees it.
    // Going back opens the earlier page at its end, so that reading continues upwards from there.
    return TurnTo(PageAfterScroll(m_pages, request, m_edit.AtTop(), m_edit.AtBottom()), request == SCROLL_BACK);
}

bool CChatRecordDlg::OnMouseWheel(UINT, short delta, CPoint)
{
    // A negative delta is a wheel turn towards the user, which moves on through the text.
    const ScrollRequest request = delta < 0 ? SCROLL_FORWARD : delta > 0 ? SCROLL_BACK : SCROLL_ELSEWHERE;
    return TurnTo(PageAfterScroll(m_pages, request, m_edit.AtTop(), m_edit.AtBottom()), request == SCROLL_BACK);
}

void CChatRecordDlg::OnExport()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Export(); });
}

// The file chosen, with ".txt" when no extension was typed; the program's current folder stays as
// it was.
void CChatRecordDlg::Export()
{
    CFileDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       "记录文件 (*.txt)|*.txt||", nullptr);
    if (dialog.DoModal() == IDOK)
        ExportTo(static_cast<LPCSTR>(dialog.GetPathName()));
}

bool CChatRecordDlg::ExportTo(const std::string& chosen)
{
    const std::string path = ExportFilePath(chosen, "txt");
    const std::string text = TranslateText();
    if (ReplaceFileBytes(path.c_str(), std::vector<uint8_t>(text.begin(), text.end())))
        return true;
    ShowChatNotice(this, kTitle, "    无法写入文件：\r\n" + path);
    return false;
}

void CChatRecordDlg::OnOK()
{
    // Enter in the viewer does not close it.
}

// Serves the close button and Escape. The base method is not called, so the dialog is only hidden
// and keeps its history and page.
void CChatRecordDlg::OnCancel()
{
    GuardedCallFrom(kSource, __LINE__, [&] { ShowWindow(SW_HIDE); });
}

void CChatRecordDlg::OnHistoryKillFocus()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        long start = 0, end = 0;
        m_edit.GetSel(start, end);
        // Collapses the selection to its end: characters 5 to 12 selected become a caret at 12.
        m_edit.SetSel(end, end);
    });
}

HBRUSH CChatRecordDlg::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    if (window && window->GetDlgCtrlID() == IDC_RECORD_PAGE)
        return LabelColours(dc, m_labelBrush, BackgroundColour());
    return CMIVO_SkinDlg::OnCtlColor(dc, window, kind);
}
