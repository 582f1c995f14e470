/*
 * Offers vertical scrolls and wheel turns to a delegate first and lets the base rich edit scroll
 * only when the delegate declines. AtTop and AtBottom read the scroll bar, so that the delegate
 * can tell whether the shown content ends there.
 */
#include "ChatSkinRichEdit.h"

#include "ExceptionLog.h"

namespace {

const char kSource[] = "ChatSkinRichEdit";

}  // namespace

long RichEditLength(CRichEditCtrl& edit)
{
    // Code page 1200 counts UTF-16 units, and without GTL_USECRLF a paragraph break counts as one,
    // which matches the positions SetSel takes.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(edit.SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

void ScrollRichEditToEnd(CRichEditCtrl& edit)
{
    const long end = RichEditLength(edit);
    edit.SetSel(end, end);
    edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

BEGIN_MESSAGE_MAP(CChatSkinRichEdit, CSkinRichEdit)
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

bool CChatSkinRichEdit::AtTop() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // Without a scroll range the content counts as being at its top and at its bottom, so a page
    // can be turned either way.
    if (!::GetScrollInfo(m_hWnd, SB_VERT, &info) || info.nMax <= info.nMin)
        return true;
    return info.nPos <= info.nMin;
}

bool CChatSkinRichEdit::AtBottom() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, SB_VERT, &info) || info.nMax <= info.nMin ||
        static_cast<int>(info.nPage) > info.nMax - info.nMin)
        return true;
    // With nMax 999 and nPage 200, position 800 is the bottom (1000 > 999) and 799 is not.
    return info.nPos + static_cast<int>(info.nPage) > info.nMax;
}

void CChatSkinRichEdit::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_delegate && m_delegate->OnVScroll(code, position, scrollBar))
            return;
        CSkinRichEdit::OnVScroll(code, position, scrollBar);
    });
}

BOOL CChatSkinRichEdit::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_delegate && m_delegate->OnMouseWheel(flags, delta, point))
            return TRUE;
        return CSkinRichEdit::OnMouseWheel(flags, delta, point);
    });
}
