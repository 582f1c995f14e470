/*
 * Wraps the system's font and file choosers. Each constructor fills the structure the system call
 * reads, pointing it at buffers and strings held by the dialog object, so that object must live
 * and stay in place while the structure is used. DoModal finds the owner window and shows the
 * chooser, which writes the choice back into those members. The getters then derive a character
 * format or the parts of a path from them.
 */
#include "mfc/afxdlgs.h"

#include "mfc/afxapp.h"

#include <cstring>

static_assert(sizeof(CHARFORMATA) == 60, "the chat format travels as a 60-byte CHARFORMAT");

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// Uses the top-level window above the parent, or above the main window when no parent is given;
// with neither, the dialog has no owner.
HWND OwnerWindow(CWnd* parent)
{
    CWnd* owner = parent ? parent : AfxGetMainWnd();
    return owner ? ::GetAncestor(owner->GetSafeHwnd(), GA_ROOT) : nullptr;
}

}  // namespace

CFontDialog::CFontDialog(LPLOGFONTA initial, DWORD flags, CDC* printerDC, CWnd* parent)
{
    m_pParentWnd = parent;
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags;
    m_cf.hDC = printerDC ? printerDC->GetSafeHdc() : nullptr;
    if (printerDC)
        m_cf.Flags |= CF_PRINTERFONTS;
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        // The point size follows from the height as the screen shows it.
        HDC screen = ::GetDC(nullptr);
        int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        int height = initial->lfHeight < 0 ? -initial->lfHeight : initial->lfHeight;
        // iPointSize is in tenths of a point, and 720 is 72 points per inch times ten: a height of
        // 16 pixels at 96 per inch gives 16 * 720 / 96 = 120, or 12 points.
        m_cf.iPointSize = pixelsPerInch > 0 ? MulDiv(height, 720, pixelsPerInch) : 0;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = OwnerWindow(m_pParentWnd);
    m_cf.lpLogFont = &m_lf;
    // A cancelled dialog and a failed call both come back as IDCANCEL.
    return ::ChooseFontA(&m_cf) ? IDOK : IDCANCEL;
}

void CFontDialog::GetCharFormat(CHARFORMATA& format) const
{
    std::memset(&format, 0, sizeof(format));
    format.cbSize = sizeof(CHARFORMATA);
    // dwMask names the fields that count. Whatever the dialog did not let the user choose stays
    // out of it, so applying the format leaves that attribute alone.
    if (m_cf.Flags & CF_EFFECTS) {
        format.dwMask |= CFM_STRIKEOUT | CFM_UNDERLINE | CFM_COLOR;
        if (m_lf.lfStrikeOut)
            format.dwEffects |= CFE_STRIKEOUT;
        if (m_lf.lfUnderline)
            format.dwEffects |= CFE_UNDERLINE;
        format.crTextColor = m_cf.rgbColors;
    }
    if (!(m_cf.Flags & CF_NOSTYLESEL)) {
        format.dwMask |= CFM_BOLD | CFM_ITALIC;
        // Weights below 700, such as semibold at 600, are reported as not bold.
        if (m_lf.lfWeight >= FW_BOLD)
            format.dwEffects |= CFE_BOLD;
        if (m_lf.lfItalic)
            format.dwEffects |= CFE_ITALIC;
    }
    if (!(m_cf.Flags & CF_NOSIZESEL)) {
        format.dwMask |= CFM_SIZE;
        format.yHeight = m_cf.iPointSize * 2;  // tenths of a point to twips
    }
    if (!(m_cf.Flags & CF_NOFACESEL)) {
        format.dwMask |= CFM_FACE;
        format.bPitchAndFamily = m_lf.lfPitchAndFamily;
        lstrcpynA(format.szFaceName, m_lf.lfFaceName, LF_FACESIZE);
    }
    if (!(m_cf.Flags & CF_NOSCRIPTSEL)) {
        format.dwMask |= CFM_CHARSET;
        format.bCharSet = m_lf.lfCharSet;
    }
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : m_bOpenFileDialog(openFileDialog)
{
    m_pParentWnd = parent;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = flags | OFN_EXPLORER;
    if (defaultExtension) {
        // The structure holds just a pointer, so the text is kept in a member that outlives the
        // constructor's argument.
        m_defaultExtension = defaultExtension;
        m_ofn.lpstrDefExt = m_defaultExtension;
    }
    if (fileName)
        lstrcpynA(m_szFileName, fileName, sizeof(m_szFileName));
    if (filter) {
        // '|' becomes the terminator between parts; a double-byte character whose trail byte
        // is 0x7C stays whole (CString::Replace steps over double-byte characters).
        m_filter = filter;
        m_filter.Replace('|', '\0');
        // Taken after the replacement, because m_filter must not change once the structure points
        // into it.
        m_ofn.lpstrFilter = m_filter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = OwnerWindow(m_pParentWnd);
    BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    // For "C:\dir\a.txt" the last backslash is at 6, so the name starts at 7.
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // The last dot decides: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
    // "a.tar".
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    // The backslash itself is left out, so "C:\dir\a.txt" gives "C:\dir".
    return slash < 0 ? CString() : path.Left(slash);
}
