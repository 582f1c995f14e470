// CFaceChatDlg: the emoticon picker, a small popup of thirty animated emoticons in a grid of
// seven columns. The one under the mouse animates; a click hands its index to the owner (the
// input pane) with WM_FACE_CHOSEN and hides the picker.
#pragma once

#include <cstdint>

#include "FaceItemChat.h"
#include "mfc/afxwin.h"

// Sent (not posted) to the owner with the chosen index, 0 to 29, in both wParam and lParam.
#define WM_FACE_CHOSEN (WM_USER + 0x68)

class CFaceChatDlg : public CDialog
{
public:
    static constexpr int kFaceCount = 30;
    static constexpr int kColumns = 7;
    static constexpr int kRows = 5;
    static constexpr uint16_t kNoFace = 30;

    CFaceChatDlg();

    // Creates the picker hidden as a popup of `owner` and brings it to the top; once.
    BOOL OpenPicker(CWnd* owner);
    // The item of index 0 to 29, nullptr from 30 on.
    CFaceItemChat* PickerItem(int index);
    // Show, respectively StopAnimation, on every loaded item.
    void AnimateAll();
    void StopAll();

    // The index under client point (x, y), 0 to 34 (30 to 34 are the empty cells of the last row).
    int HitTest(CPoint point) const;
    CRect CellRect(int index) const;
    uint16_t CurrentFace() const { return m_current; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpItems();
    void LayOut();

    CWnd* m_owner = nullptr;
    uint16_t m_current = kNoFace;
    int m_itemsLoaded = 0;
    CFaceItemChat m_items[kFaceCount];
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_leftMargin = 1;
    int m_topMargin = 1;
    int m_horizontalGap = 2;
    int m_verticalGap = 2;
};
