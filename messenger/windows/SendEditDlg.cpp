/*
 * Runs the input pane of a conversation: the text input, the buttons for font, emoticons and
 * history, and the windows those open. OnInitDialog sets up the buttons, lays out the pane and
 * applies the font and send key held in m_context, a reference to state kept outside the pane.
 * Keys go through the accelerator table in PreTranslateMessage and come back as commands. The pane
 * does not send, close or rearrange the conversation itself; Notify posts such requests to
 * m_owner. A new font takes the longest path: settings file, m_context, this input, then a message
 * for the other conversations.
 */
#include "SendEditDlg.h"

#include <cstdio>
#include <cstring>

#include "mfc/afxdlgs.h"

#include "CharFormat.h"
#include "ConversationLayout.h"
#include "ConversationMessages.h"
#include "ConversationRules.h"
#include "ExceptionLog.h"
#include "FriendsLayout.h"
#include "MessengerConfig.h"
#include "PictureTags.h"
#include "Resource.h"
#include "SettingsFile.h"
#include "SkinFrame.h"

namespace {

const char kSource[] = "SendEditDlg";
const int kTopEdge = 3;
// The emoticon picker draws every emoticon's first frames in this time, then only the one under
// the mouse plays.
const DWORD kFirstFramesMs = 20;

}  // namespace

BEGIN_MESSAGE_MAP(CSendEditDlg, CDialog)
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_GETMINMAXINFO()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_PANE_FONT, OnFont)
    ON_BN_CLICKED(IDC_PANE_FACE, OnFaces)
    ON_BN_CLICKED(IDC_PANE_HISTORY, OnHistory)
    ON_COMMAND(IDC_CHAT_SEND, OnSendKey)
    ON_COMMAND(IDC_CHAT_CLOSE_BOTTOM, OnCloseKey)
    ON_MESSAGE(WM_FACE_CHOSEN, OnFaceChosen)
    ON_CONTROL(EN_KILLFOCUS, IDC_CHAT_INPUT, OnInputKillFocus)
END_MESSAGE_MAP()

CSendEditDlg::CSendEditDlg(tagConversationContext& context, CWnd* parent)
    : CDialog(IDD_INPUT_PANE, parent), m_context(context)
{
    m_icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    CSendEditDlg::LoadSkin();
}

CSendEditDlg::~CSendEditDlg()
{
    if (m_accelerators)
        ::DestroyAcceleratorTable(m_accelerators);
}

bool CSendEditDlg::LoadSkin()
{
    // The buttons take their pictures once their windows exist (OnInitDialog).
    return m_strip.Load(IDB_CHAT_SEPARATOR);
}

void CSendEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHAT_INPUT, m_input);
    DDX_Control(dx, IDC_PANE_FONT, m_fontButton);
    DDX_Control(dx, IDC_PANE_FACE, m_faceButton);
    DDX_Control(dx, IDC_PANE_HISTORY, m_historyButton);
}

BOOL CSendEditDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnInitDialog();
        const HINSTANCE instance = AfxGetResourceHandle();
        m_fontButton.SetButtonImage(IDB_PANE_FONT, instance, 5, TRUE);
        m_faceButton.SetButtonImage(IDB_PANE_FACE, instance, 5, TRUE);
        m_historyButton.SetButtonImage(IDB_PANE_HISTORY, instance, 5, TRUE);
        // Laid out after SetButtonImage, as ComputePaneLayout works from the buttons' widths.
        LayoutPane();
        m_input.SetReadOnly(FALSE);
        m_history.Create(IDD_CHAT_RECORD, nullptr);
        m_input.LimitText(static_cast<long>(kMaxChatBytes));
        ApplyInputFont();
        const std::string faces = m_context.programFolder + "\\EP_RES";
        m_input.SetPath(faces.c_str(), 30);
        SetSendKey(m_context.config.sendOnEnter);
        m_picker.OpenPicker(this);
        return TRUE;
    });
}

// The history viewer is created without the pane as its parent, so it would not go down with it;
// both extra windows are destroyed first. The handle tests allow for one that was not created or
// is already gone.
BOOL CSendEditDlg::DestroyWindow()
{
    if (m_picker.GetSafeHwnd())
        m_picker.DestroyWindow();
    if (m_history.GetSafeHwnd())
        m_history.DestroyWindow();
    return CDialog::DestroyWindow();
}

void CSendEditDlg::SetMaxTrackSize(int width, int height) { m_maxTrack = CSize(width, height); }

void CSendEditDlg::LayoutPane()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const tagPaneLayout layout = ComputePaneLayout(client.Width(), client.Height(), m_strip.GetHeight(),
                                                   m_fontButton.GetWidth(), m_faceButton.GetWidth());
    m_input.SetWindowPos(nullptr, layout.input.left, layout.input.top, layout.input.Width(), layout.input.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    const struct
    {
        CEllipseButton* button;
        int x;
    } buttons[] = {{&m_fontButton, layout.fontX}, {&m_faceButton, layout.faceX}, {&m_historyButton, layout.historyX}};
    for (const auto& button : buttons)
        button.button->SetWindowPos(nullptr, button.x, layout.buttonsTop, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

// m_sendOnEnter records which setting the loaded table stands for; PreTranslateMessage compares it
// with the shared setting and calls this again when they differ.
void CSendEditDlg::SetSendKey(bool sendOnEnter)
{
    if (m_accelerators)
        ::DestroyAcceleratorTable(m_accelerators);
    m_accelerators = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(SendKeyTable(sendOnEnter)));
    m_sendOnEnter = sendOnEnter;
}

BOOL CSendEditDlg::PreTranslateMessage(MSG* msg)
{
    // The send key is the application's setting: a change made in another conversation holds here too.
    if (m_sendOnEnter != m_context.config.sendOnEnter)
        SetSendKey(m_context.config.sendOnEnter);
    // The table sees a key before the dialog and the input do. A match is sent to the pane as a
    // command, such as IDC_CHAT_SEND, and TRUE keeps the key from also being typed.
    if (m_accelerators && ::TranslateAcceleratorA(m_hWnd, m_accelerators, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// The fields pass through tagCharFormat60 and tagCharFormat84, so these must match the platform
// structures byte for byte. Starting from the target's own bytes keeps whatever the conversion
// does not set. The :: picks the free function; without it the name would find this method.
void CSendEditDlg::ToCharFormat2(CHARFORMAT2A& target, const CHARFORMATA& source)
{
    tagCharFormat60 narrow;
    std::memcpy(&narrow, &source, sizeof narrow);
    tagCharFormat84 wide;
    std::memcpy(&wide, &target, sizeof wide);
    ::ToCharFormat2(wide, narrow);
    std::memcpy(&target, &wide, sizeof target);
    target.cbSize = sizeof target;
}

// The format is applied to a selection of the whole text, and the last call drops that selection
// again. cbSize tells the control which version of the structure it gets.
void CSendEditDlg::ApplyInputFont()
{
    if (!m_input.GetSafeHwnd())
        return;
    m_input.SetSel(0, -1);
    CHARFORMAT2A format = m_context.inputFormat2;
    format.cbSize = sizeof format;
    m_input.SetSelectionCharFormat(format);
    // What is typed from now on takes the font too.
    m_input.SetDefaultCharFormat(format);
    m_input.SetSel(-1, -1);
}

void CSendEditDlg::EnableInput(bool enable)
{
    for (CWnd* control : std::initializer_list<CWnd*>{&m_input, &m_fontButton, &m_faceButton, &m_historyButton})
        control->EnableWindow(enable);
    EnableWindow(enable);
}

// Posted, so the caller finishes before the owner acts; without an owner the request is dropped.
void CSendEditDlg::Notify(UINT message)
{
    if (m_owner)
        ::PostMessageA(m_owner, message, 0, 0);
}

void CSendEditDlg::OnOK()
{
    // Enter belongs to the input (or to the send key): the dialog manager's default does nothing.
}

void CSendEditDlg::OnCancel()
{
    // Escape neither closes the pane nor the conversation.
}

// ---- the top edge ---------------------------------------------------------------------------

UINT CSendEditDlg::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    // With the window's top at 400, rows up to and including 403 count as the top border and the
    // rest as client area, so the pane can be sized from its top edge alone.
    return point.y <= window.top + kTopEdge ? HTTOP : HTCLIENT;
}

BOOL CSendEditDlg::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    ::SetCursor(::LoadCursorA(nullptr, SizingCursorName(CursorOfHit(static_cast<int>(hitTest)))));
    return TRUE;
}

// A press on the top edge is turned into the system's size command for that edge; other hits go to
// the base class.
void CSendEditDlg::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (hitTest != HTTOP) {
            CDialog::OnNcLButtonDown(hitTest, point);
            return;
        }
        // The platform's sizing loop runs inside this call; the conversation lays out afterwards.
        SendMessage(WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP, MAKELPARAM(point.x, point.y));
        Notify(WM_EDIT_RELAYOUT);
    });
}

void CSendEditDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kPaneMinWidth;
    info->ptMinTrackSize.y = kPaneMinHeight;
    info->ptMaxTrackSize.x = m_maxTrack.cx;
    info->ptMaxTrackSize.y = m_maxTrack.cy;
}

// ---- painting -------------------------------------------------------------------------------

BOOL CSendEditDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CSendEditDlg::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CPaintDC dc(this);
        PaintPane(&dc);
    });
}

void CSendEditDlg::PaintPane(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (IsIconic()) {
        dc->DrawIcon((client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                     (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_icon);
        return;
    }
    // Made only when Prepare returns true; other paints rely on the buffer's DC still holding
    // these settings.
    if (m_backBuffer.Prepare(dc, client.Width(), client.Height())) {
        CDC* buffer = m_backBuffer.Dc();
        buffer->SetBkColor(RGB(255, 255, 255));
        buffer->SetBkMode(TRANSPARENT);
        buffer->SelectObject(GetFont());
    }
    CDC* buffer = m_backBuffer.Dc();
    buffer->FillSolidRect(&client, RGB(255, 255, 255));
    // A width of 0 would never advance x, hence the test on step in the loop. A strip 100 wide in
    // a pane 250 wide is drawn at 0, 100 and 200, the last piece running past the right edge.
    const int step = m_strip.GetWidth();
    for (int x = 0; step > 0 && x < client.Width(); x += step)
        m_strip.Draw(buffer, x, 0);
    // The finished picture is copied in one go, and OnEraseBkgnd clears nothing, so no blank pane
    // shows in between.
    m_backBuffer.CopyTo(dc);
}

// ---- the three buttons and the keys --------------------------------------------------------

void CSendEditDlg::OnFont()
{
    GuardedCallFrom(kSource, __LINE__, [&] { ChooseFont(); });
}

// The font dialog opens on the chat font; a confirmed font goes to [CHARFORMAT], becomes the
// chat font and is applied to every open conversation.
void CSendEditDlg::ChooseFont()
{
    const CHARFORMATA& current = m_context.inputFormat;
    LOGFONTA font{};
    // yHeight is in twips, 1440 to the inch, and becomes pixels at 96 per inch: 180 gives -12. The
    // minus sign asks for character height rather than cell height.
    font.lfHeight = current.yHeight * -96 / 1440;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = kChineseCharset;
    lstrcpynA(font.lfFaceName, current.szFaceName, LF_FACESIZE);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    dialog.m_cf.rgbColors = current.crTextColor;
    dialog.m_lf.lfWeight = (current.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    dialog.m_lf.lfItalic = (current.dwEffects & CFE_ITALIC) ? 1 : 0;
    dialog.m_lf.lfUnderline = (current.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    dialog.m_lf.lfStrikeOut = (current.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    CHARFORMATA chosen{};
    chosen.cbSize = sizeof chosen;
    dialog.GetCharFormat(chosen);
    WriteFontSettings(chosen);
    // Both copies must change together: this dialog opens on inputFormat, while ApplyInputFont
    // reads inputFormat2.
    m_context.inputFormat = chosen;
    ToCharFormat2(m_context.inputFormat2, chosen);
    ApplyInputFont();
    // Comes last, because the context must already hold the new font when the conversations
    // refresh.
    Notify(WM_REFRESH_CONVERSATIONS);
}

// Colour and effects are stored as plain decimal numbers: red, RGB(255, 0, 0), is written as 255.
// Sixteen bytes hold any 32-bit int, whose longest form takes 11 characters and the ending zero.
void CSendEditDlg::WriteFontSettings(const CHARFORMATA& format)
{
    ISettingsFile& file = m_context.configFile;
    char number[16];
    file.WriteString(kCharFormatSection, "name", format.szFaceName);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(format.yHeight));
    file.WriteString(kCharFormatSection, "size", number);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(format.crTextColor));
    file.WriteString(kCharFormatSection, "color", number);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(format.dwEffects));
    file.WriteString(kCharFormatSection, "effect", number);
}

void CSendEditDlg::OnFaces()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (!m_picker.GetSafeHwnd())
            return;
        CRect pane, picker;
        GetWindowRect(&pane);
        m_picker.GetWindowRect(&picker);
        // The picker lines up with the pane's lower left corner and reaches upwards: a pane bottom
        // at 700 and a picker 250 high put its top at 450.
        m_picker.SetWindowPos(&wndTop, pane.left, pane.bottom - picker.Height(), 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        m_picker.SetFocus();
        m_picker.AnimateAll();
        ::Sleep(kFirstFramesMs);
        m_picker.StopAll();
    });
}

void CSendEditDlg::OnHistory()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (!m_history.GetSafeHwnd())
            return;
        CRect pane, viewer;
        GetWindowRect(&pane);
        m_history.GetWindowRect(&viewer);
        m_history.SetWindowPos(&wndTop, pane.left, TopAbove(pane.top, viewer.Height()), 0, 0, SWP_NOSIZE);
        // ShowWindow, not SWP_SHOWWINDOW: the viewer puts its page in on WM_SHOWWINDOW.
        m_history.ShowWindow(SW_SHOW);
        m_history.BringWindowToTop();
    });
}

LRESULT CSendEditDlg::OnFaceChosen(WPARAM wParam, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // An emoticon whose picture did not load still goes in, as its tag.
        if (CFaceItemChat* item = m_picker.PickerItem(static_cast<int>(wParam))) {
            // wParam counts from 0 but the fallback tag from 1, so picker item 0 without a tag of
            // its own gives PictureTagText(1).
            const std::string tag =
                *item->Tag() ? std::string(item->Tag()) : PictureTagText(static_cast<int>(wParam) + 1);
            m_input.InsertGif(tag.c_str());
            // The input takes the focus back so that typing can go on after the emoticon.
            m_input.SetFocus();
        }
        return LRESULT(0);
    });
}

void CSendEditDlg::OnSendKey()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Notify(WM_EDIT_SEND); });
}

void CSendEditDlg::OnCloseKey()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Notify(WM_EDIT_CLOSE); });
}

void CSendEditDlg::OnInputKillFocus()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        long start = 0, end = 0;
        // Collapses the selection to its end: 3 to 8 becomes 8 to 8, so text put in while the
        // focus is elsewhere does not replace what was selected.
        m_input.GetSel(start, end);
        m_input.SetSel(end, end);
    });
}
