// CChatRecordDlg: the skinned window "聊天记录" with the whole history of one conversation. It
// keeps the history (CChatHistory) and shows one page of it at a time in its rich edit, so a long
// history costs one page when the conversation opens; the page buttons and the page indicator
// "n/m" step through it, and a scroll past the shown page's end turns the page. The conversation
// window loads the history file into it, appends every message and saves it when it closes; the
// viewer exports it as text. Created hidden by the input pane; hidden again by its close button.
#pragma once
#include <string>

#include "ChatHistory.h"
#include "ChatSkinRichEdit.h"
#include "ConversationRules.h"
#include "EllipseButton.h"
#include "MIVO_SkinDlg.h"

class CChatRecordDlg : public CMIVO_SkinDlg, private CChatSkinRichEditDelegate
{
public:
    CChatRecordDlg();
    ~CChatRecordDlg() override;

    // Tags "<001>" to the count's stand for the pictures of the folder.
    void SetPath(const std::string& folder, int count);

    // Replaces the history with the file's (empty for a missing or foreign file); true when the
    // whole file was read.
    bool LoadMessage(const std::string& path);
    // The whole history to the file, which stays as it was when the write fails, and also when
    // the file was there but could not be read.
    bool SaveMessage(const std::string& path) const;
    // Appends, as the rich edit's InsertString and TranslateInsert do.
    void InsertString(const std::string& text, const CHARFORMAT2A& format);
    void TranslateInsert(const std::string& text, const CHARFORMAT2A& format);
    // Empties the history.
    void Clear();
    // The whole history's text with CR LF line breaks and the emoticons as their tags.
    std::string TranslateText() const;
    bool IsEmpty() const { return m_history.Empty(); }
    // Writes the history's text to the file chosen (".txt" added when it has no extension); a file
    // that cannot be written is reported in a box.
    bool ExportTo(const std::string& chosen);

    // The page indicator and buttons, called in this order after a load and after each message.
    void CountPages();
    void UpdatePageButtons();
    void LastPage();

    const tagPageView& Pages() const { return m_pages; }
    // The rich edit that shows the page.
    CChatSkinRichEdit& PageEdit() { return m_edit; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnExport();
    afx_msg void OnFirstPage();
    afx_msg void OnPreviousPage();
    afx_msg void OnNextPage();
    afx_msg void OnLastPage();
    afx_msg void OnHistoryKillFocus();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    // CChatSkinRichEditDelegate
    bool OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) override;
    bool OnMouseWheel(UINT flags, short delta, CPoint point) override;

    bool TurnTo(int page, bool showEnd);
    // Puts the current page into the rich edit when the window shows, and marks it so.
    void ShowCurrentPage(bool showEnd = false);
    void Export();
    void SetLabel();

    CEllipseButton m_closeButton;
    CEllipseButton m_exportButton;
    CEllipseButton m_firstButton;
    CEllipseButton m_previousButton;
    CEllipseButton m_nextButton;
    CEllipseButton m_lastButton;
    CChatSkinRichEdit m_edit;
    CString m_pageLabel = "0/0";  // shown in the label 1039
    tagPageView m_pages;
    CChatHistory m_history;
    int m_pictureCount = 0;
    std::string m_pictureFolder;
    int m_pageShown = -1;  // the page in the rich edit; -1 when it must be put in anew
    bool m_keepFile = false;
    CBrush m_labelBrush;
};
