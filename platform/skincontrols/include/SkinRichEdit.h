// CSkinRichEdit: a Rich Edit 2.0 control that shows picture tags as pictures and keeps its
// content, formats and pictures included, in a conversation file of its own.
//
// Tags "<001>" to "<NNN>" stand for the pictures "folder\001.gif" to "folder\NNN.gif" of the
// folder given to SetPath; each picture goes in as an OLE object through the control's
// IRichEditOle and is read once per control. A tag whose picture is missing or unreadable stays
// text. Wine's rich edit reads a picture back as a blank and drops pictures from its RTF, so the
// text with tags is rebuilt from the objects' positions, and SaveMessage writes its own format
// (platform/skincontrols/core/RichMessageFile.h). A read-only control keeps no undo history: the
// appends of a long conversation would otherwise be recorded one by one. The thread must have
// OLE initialised.
#pragma once

#include <windows.h>
#include <richedit.h>
#include <richole.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mfc/afxwin.h"

#include "RichMessageFile.h"

class CBitmap;
class CSharedBitmap;
struct tagPictureTag;

// A rich edit's character format as the conversation file keeps it, and back.
tagRichFormat ToRichFormat(const CHARFORMAT2A& format);
CHARFORMAT2A ToCharFormat(const tagRichFormat& saved);

class CSkinRichEdit : public CRichEditCtrl
{
public:
    CSkinRichEdit();
    ~CSkinRichEdit() override;

    // Tags "<001>" to the count's (at most 999) stand for the pictures of `folder`.
    void SetPath(LPCSTR folder, int count);
    int PictureCount() const { return m_pictureCount; }

    // Appends text in a format, at the end of the content whatever the selection.
    void InsertString(LPCSTR text, const CHARFORMAT2A& format);
    // Appends `length` bytes of text with its tags shown as pictures; null: the default format.
    void TranslateInsert(LPCSTR text, int length, const CHARFORMAT2A* format);
    // A copy of the bitmap at the caret.
    bool InsertImage(CBitmap* bitmap);
    // The tag's picture at the caret, or the tag as text when its picture cannot be read.
    bool InsertGif(LPCSTR tag);

    // The text with CR LF line breaks and each picture of the folder as its tag; withTags
    // false leaves the pictures out.
    void GetTranslateText(CString& text, bool withTags = true);
    void OnClearAll();

    // The whole content to `path` (replaced whole, never left half written).
    bool SaveMessage(LPCSTR path);
    // Replaces the content with a saved file: empty for a missing or foreign file, the whole runs
    // before the damage for a damaged one. True when the whole file was read.
    bool LoadMessage(LPCSTR path);
    // Replaces the content with a document, as LoadMessage does with a file's.
    void ShowDocument(const tagRichDocument& document);

    // Cut, copy, paste and select all at `screenPoint` (-1, -1: at the caret).
    void ShowContextMenu(CPoint screenPoint);

protected:
    void PreSubclassWindow() override;
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    class CRedrawFreeze;
    struct tagFoundObject
    {
        LONG cp = 0;
        DWORD user = 0;
    };

    void Prepare();
    IRichEditOle* Ole();
    void SelectEnd();
    std::shared_ptr<const CSharedBitmap> TagPicture(int number);
    // caretAfter false leaves the selection to the caller, which places the next piece itself.
    bool InsertPicture(std::shared_ptr<const CSharedBitmap> picture, DWORD user, bool caretAfter = true);
    void InsertText(const std::u16string& text);
    void AppendWithPictures(const std::u16string& text, const std::vector<tagPictureTag>& places,
                            const CHARFORMAT2A& format);
    std::u16string WideText();
    std::vector<tagFoundObject> FindObjects(const std::u16string& text);
    void AddRuns(const std::u16string& text, LONG start, LONG end, tagRichDocument& document);
    uint16_t FormatIndex(const CHARFORMAT2A& format, tagRichDocument& document);
    DWORD SelectionFormat(LONG start, LONG end, CHARFORMAT2A& format);
    bool AddBitmapRun(LONG cp, uint16_t format, tagRichDocument& document);
    void LoadDocument(const tagRichDocument& document);

    struct tagTagPicture
    {
        bool tried = false;
        std::shared_ptr<const CSharedBitmap> bitmap;
    };

    CString m_folder;
    int m_pictureCount = 0;
    std::vector<tagTagPicture> m_pictures;  // by tag number
    IRichEditOle* m_ole = nullptr;          // held
    bool m_prepared = false;
    int m_freezeDepth = 0;
};
