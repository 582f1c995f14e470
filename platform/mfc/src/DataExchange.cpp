/*
 * Moves values between a dialog's controls and its variables. UpdateData creates a CDataExchange
 * and runs DoDataExchange, where DDX functions copy one value each and DDV functions check it;
 * m_bSaveAndValidate sets the direction, true meaning from control to variable. Each Prepare call
 * records the control in use, which Fail focuses and DDV_MaxChars limits, so a check must directly
 * follow the exchange of its value. Fail throws to leave the whole exchange, and UpdateData turns
 * that into FALSE. Variables stored before the failure keep their new values.
 */
#include "mfc/afxdlg.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Thrown by Fail and caught by UpdateData only.
struct DataExchangeFailure
{};

CString ControlText(HWND control)
{
    CString text;
    int length = ::GetWindowTextLengthA(control) * 2;  // as in CWnd::GetWindowText
    ::GetWindowTextA(control, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

bool ParseLong(const CString& text, long long* value)
{
    CString trimmed(text);
    // strtoll skips leading blanks but stops at trailing ones, which would make "12 " fail the end
    // test.
    trimmed.Trim();
    // strtoll would accept an empty text as 0, with end already at the terminator.
    if (trimmed.IsEmpty())
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would look like a
    // bad number.
    errno = 0;
    *value = std::strtoll(trimmed, &end, 10);
    return errno == 0 && end && *end == '\0';
}

template <class Integer>
void ExchangeInteger(CDataExchange* dx, int id, Integer& value, long long minValue, long long maxValue,
                     const char* format)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        // The range is checked in long long, before the cast could cut the number. Fail throws, so
        // value keeps its old content for bad input.
        if (!ParseLong(ControlText(control), &parsed) || parsed < minValue || parsed > maxValue)
            dx->Fail();
        value = (Integer)parsed;
    } else {
        char text[32];
        std::snprintf(text, sizeof(text), format, value);
        ::SetWindowTextA(control, text);
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // Fail does not return, so callers can use the handle without a null test.
    if (!control)
        Fail();
    m_lastControl = control;
    m_lastWasEdit = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // PrepareCtrl has just cleared this flag, so it must be set afterwards.
    m_lastWasEdit = true;
    return control;
}

void CDataExchange::Fail()
{
    // No message box here: the caller decides what to tell the user. The bad control is
    // focused and, for an edit, its text selected.
    if (m_bSaveAndValidate && m_lastControl) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        ::SetFocus(m_lastControl);
        if (m_lastWasEdit)
            ::SendMessageA(m_lastControl, EM_SETSEL, 0, -1);
    }
    throw DataExchangeFailure{};
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        // Other exceptions from the exchange pass through to the caller.
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The exchange runs on each UpdateData, but a control is subclassed once; later runs find it
    // attached and leave it alone.
    if (control.m_hWnd)
        return;
    HWND hwnd = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(hwnd))
        dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = ControlText(control);
    else
        ::SetWindowTextA(control, value);
}

// size includes the terminator; longer text is cut to fit without failing.
void DDX_Text(CDataExchange* dx, int id, LPSTR buffer, int size)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        ::GetWindowTextA(control, buffer, size);
    else
        ::SetWindowTextA(control, buffer);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, INT32_MIN, INT32_MAX, "%d"); }

void DDX_Text(CDataExchange* dx, int id, long& value)
{
    // Where long has 64 bits, the limits are narrowed to the 32-bit range, so the same input is
    // accepted whatever the size of long.
    ExchangeInteger(dx, id, value, LONG_MIN < INT32_MIN ? INT32_MIN : LONG_MIN,
                    LONG_MAX > INT32_MAX ? INT32_MAX : LONG_MAX, "%ld");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeInteger(dx, id, value, 0, UINT32_MAX, "%u"); }

#if !defined(__LP64__)
void DDX_Text(CDataExchange* dx, int id, DWORD& value) { ExchangeInteger(dx, id, value, 0, UINT32_MAX, "%lu"); }
#endif

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        CString text = ControlText(control);
        text.Trim();
        char* end = nullptr;
        double parsed = std::strtod(text, &end);
        // The empty test is needed because strtod leaves end at the terminator for empty text,
        // which would pass as 0; "1.5x" fails by its remaining x.
        if (text.IsEmpty() || !end || *end != '\0')
            dx->Fail();
        value = parsed;
    } else {
        char text[64];
        // Fifteen significant digits show 0.1 as "0.1" and not with the rounding noise of its
        // binary form.
        std::snprintf(text, sizeof(text), "%.15g", value);
        ::SetWindowTextA(control, text);
    }
}

// The states are 0 unchecked, 1 checked and 2 indeterminate; another value is shown as unchecked.
void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)::SendMessageA(control, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(control, BM_SETCHECK, (WPARAM)(value >= 0 && value <= 2 ? value : 0), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    // The group starts at id and runs through the following auto radio buttons up to the next
    // WS_GROUP; value is the index of the checked one, -1 for none.
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    do {
        // Other controls inside the group are passed over without counting: a radio button, a
        // label and a radio button get the indexes 0 and 1 for the buttons.
        if ((::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            if (dx->m_bSaveAndValidate) {
                if (::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                ::SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        // The group style is tested after this step, so the first button's own WS_GROUP does not
        // end the loop.
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control && !(::GetWindowLongA(control, GWL_STYLE) & WS_GROUP));
}

// An index of -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = (int)::SendMessageA(control, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(control, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    // When loading, the first list item that begins with value is selected; if there is none,
    // value is set as the control's text.
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = ControlText(control);
    } else if (::SendMessageA(control, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == CB_ERR) {
        ::SetWindowTextA(control, value);
    }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate) {
        // The limit counts bytes, so a double-byte character uses up two.
        if (value.GetLength() > maxChars)
            dx->Fail();
    } else if (dx->LastControl()) {
        ::SendMessageA(dx->LastControl(), EM_LIMITTEXT, (WPARAM)maxChars, 0);
    }
}

// Both limits are allowed values. When loading, nothing is checked and an out-of-range value is
// shown as it is.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        dx->Fail();
}
