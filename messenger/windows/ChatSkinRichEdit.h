// CChatSkinRichEdit: the history viewer's rich edit, a skinned rich edit that hands vertical
// scrolling and wheel turns to its delegate before it scrolls, so that the viewer can follow them
// and turn the page where the shown one ends.
#pragma once
#include "SkinRichEdit.h"

// The rich edit's length in character positions (a picture is one), and the caret put at the end
// and brought into view (EM_SCROLL takes line and page codes only: SB_BOTTOM scrolls nothing).
long RichEditLength(CRichEditCtrl& edit);
void ScrollRichEditToEnd(CRichEditCtrl& edit);

class CChatSkinRichEditDelegate
{
public:
    // Both come before the rich edit's own handling; true when the delegate took the scroll (it
    // turned the page), and the rich edit then does not scroll.
    virtual bool OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) = 0;
    virtual bool OnMouseWheel(UINT flags, short delta, CPoint point) = 0;

protected:
    ~CChatSkinRichEditDelegate() = default;
};

class CChatSkinRichEdit : public CSkinRichEdit
{
public:
    // Null: no delegate.
    void SetDelegate(CChatSkinRichEditDelegate* delegate) { m_delegate = delegate; }

    // Whether the view stands at the top, and at the bottom, of the content.
    bool AtTop() const;
    bool AtBottom() const;

protected:
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CChatSkinRichEditDelegate* m_delegate = nullptr;
};
