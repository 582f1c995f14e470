// CSendEditDlg: the input pane at the bottom of a conversation window: the input, a strip with the
// font, emoticon and history buttons, and a top edge the user drags to make the input taller or
// lower. The send and close keys become WM_EDIT_SEND and WM_EDIT_CLOSE to the conversation window;
// the font button writes the chosen chat font to the account's settings and asks every open
// conversation to take it. It owns the conversation's history viewer and emoticon picker.
#pragma once
#include "mfc/afxwin.h"

#include "BackBuffer.h"
#include "ChatRecordDlg.h"
#include "ConversationContext.h"
#include "EllipseButton.h"
#include "FaceDlg.h"
#include "MivoSkinImage.h"
#include "SkinRichEdit.h"

class CSendEditDlg : public CDialog
{
public:
    CSendEditDlg(tagConversationContext& context, CWnd* parent);
    ~CSendEditDlg() override;
    BOOL DestroyWindow() override;

    // The conversation window: WM_EDIT_SEND, WM_EDIT_CLOSE, WM_EDIT_RELAYOUT and
    // WM_REFRESH_CONVERSATIONS go there.
    void SetOwnerWindow(HWND owner) { m_owner = owner; }
    // The largest size the top edge may drag the pane to.
    void SetMaxTrackSize(int width, int height);
    // Besides the dialog's own: the strip's and the buttons' pictures (by the constructor), the
    // paint through the back buffer, and the input below the strip with the three buttons on it
    // (by the conversation window's layout).
    virtual bool LoadSkin();
    virtual void PaintPane(CDC* dc);
    virtual void LayoutPane();
    // The accelerator table of the send key: 177 when Enter sends, 178 when Ctrl+Enter does.
    void SetSendKey(bool sendOnEnter);
    // The whole input in the current chat font, the caret at the end.
    void ApplyInputFont();
    // Input and buttons on or off (the system window takes no input).
    void EnableInput(bool enable);

    CSkinRichEdit& Input() { return m_input; }
    CChatRecordDlg& HistoryViewer() { return m_history; }
    CFaceChatDlg& Picker() { return m_picker; }

    BOOL PreTranslateMessage(MSG* msg) override;

    // The chat font's two forms.
    static void ToCharFormat2(CHARFORMAT2A& target, const CHARFORMATA& source);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnFont();
    afx_msg void OnFaces();
    afx_msg void OnHistory();
    afx_msg void OnSendKey();
    afx_msg void OnCloseKey();
    afx_msg LRESULT OnFaceChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInputKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void ChooseFont();
    void WriteFontSettings(const CHARFORMATA& format);
    void Notify(UINT message);

    tagConversationContext& m_context;
    CSkinRichEdit m_input;
    CEllipseButton m_fontButton;
    CEllipseButton m_faceButton;
    CEllipseButton m_historyButton;
    CChatRecordDlg m_history;
    CFaceChatDlg m_picker;
    HWND m_owner = nullptr;
    HACCEL m_accelerators = nullptr;
    bool m_sendOnEnter = false;  // the table loaded
    HICON m_icon = nullptr;
    CSize m_maxTrack{2048, 120};
    CBackBuffer m_backBuffer;
    CMivoSkinImage m_strip;
};
