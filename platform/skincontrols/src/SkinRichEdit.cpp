/*
 * Extends a rich edit control to show messages with inline pictures and to save and load them as
 * documents. Incoming text is normalised so that string offsets equal character positions,
 * inserted in one piece, and its picture tags are then replaced by OLE objects. Each object
 * carries its tag number in dwUser, with 0 for a picture that has no tag, and this number is what
 * text extraction and saving read back. Saving walks the content through the selection to find
 * runs of equal format; loading batches those runs again. Window-dependent state is set up by
 * Prepare on first use and dropped in OnDestroy.
 */
#include "SkinRichEdit.h"

#include <algorithm>
#include <cstring>

#include "FileBytes.h"
#include "OlePicture.h"
#include "PictureTags.h"
#include "RichEditPicture.h"
#include "RichMessageFile.h"
#include "TextConversion.h"

namespace {

// The format attributes a conversation file keeps, and the effects among them.
const DWORD kSavedMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE |
                         CFM_OFFSET | CFM_CHARSET | CFM_BACKCOLOR | CFM_UNDERLINETYPE;
// The two auto bits matter as much as the colours: while one is set, the control uses the system
// colour and ignores the stored value.
const DWORD kSavedEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
// Rich Edit's own limit is 32,767 characters; a conversation holds far more.
const LONG kConversationTextLimit = 64 * 1024 * 1024;
const DWORD kMaxFileSize = 256u * 1024u * 1024u;
// Wine's rich edit reads an object back as a blank, Windows' as U+FFFC.
const WCHAR kObjectCharacter = 0xFFFC;

// Values start at 1 because TrackPopupMenu returns 0 when the menu is dismissed without a choice.
enum ContextCommand
{
    kCut = 1,
    kCopy,
    kPaste,
    kSelectAll,
};

// Rich Edit keeps a paragraph break as one "\r" whatever it was given ("\r\n", "\n"): the text is
// given so, and every offset in it is a character position.
std::u16string ParagraphBreaks(std::u16string text)
{
    // Compacts in place, which works because the write index never passes the read index. "a\r\nb"
    // shrinks from 4 units to "a\rb" with 3, and a lone "\n" also becomes "\r".
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        if (text[in] == u'\r' && in + 1 < text.size() && text[in + 1] == u'\n')
            ++in;
        text[out++] = text[in] == u'\n' ? u'\r' : text[in];
    }
    text.resize(out);
    return text;
}

}  // namespace

tagRichFormat ToRichFormat(const CHARFORMAT2A& format)
{
    tagRichFormat saved;
    // Fields below are copied whether or not their mask bit is set; the mask says which of them
    // count.
    saved.mask = format.dwMask & kSavedMask;
    saved.effects = format.dwEffects & kSavedEffects;
    saved.height = format.yHeight;
    saved.offset = format.yOffset;
    saved.colour = format.crTextColor;
    saved.backColour = format.crBackColor;
    saved.charSet = format.bCharSet;
    saved.pitchAndFamily = format.bPitchAndFamily;
    saved.underlineType = format.bUnderlineType;
    saved.face.assign(format.szFaceName, strnlen(format.szFaceName, sizeof format.szFaceName - 1));
    return saved;
}

CHARFORMAT2A ToCharFormat(const tagRichFormat& saved)
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    // Masked again on the way back, so bits read from a file outside the saved set do not reach
    // the control.
    format.dwMask = saved.mask & kSavedMask;
    format.dwEffects = saved.effects & kSavedEffects;
    format.yHeight = saved.height;
    format.yOffset = saved.offset;
    format.crTextColor = saved.colour;
    format.crBackColor = saved.backColour;
    format.bCharSet = saved.charSet;
    format.bPitchAndFamily = saved.pitchAndFamily;
    format.bUnderlineType = saved.underlineType;
    // At most 31 bytes are copied into the 32-byte name, leaving the last zero from the
    // initialiser as terminator.
    const size_t face = std::min(saved.face.size(), sizeof format.szFaceName - 1);
    std::memcpy(format.szFaceName, saved.face.data(), face);
    return format;
}

namespace {

// A picture on a white ground, at its own size, as a bitmap of the screen's format.
HBITMAP RenderPicture(const COlePicture& picture)
{
    const SIZE size = picture.PixelSize();
    // An empty picture or one above 1024 pixels a side is refused before any GDI object is made.
    if (size.cx <= 0 || size.cy <= 0 || size.cx > 1024 || size.cy > 1024)
        return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // The bitmap must match the screen DC: a new memory DC holds a monochrome bitmap, and one made
    // compatible with it would be monochrome too.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    if (!memory || !bitmap) {
        if (bitmap)
            ::DeleteObject(bitmap);
        if (memory)
            ::DeleteDC(memory);
        return nullptr;
    }
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    RECT all{0, 0, size.cx, size.cy};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const bool drawn = picture.Render(memory, 0, 0, size.cx, size.cy);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    // The bitmap has been deselected by now, which DeleteObject requires. On success the caller
    // owns it.
    if (!drawn) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// 32-bit top-down pixels, 0x00RRGGBB, of a bitmap of at most kRichMaxBitmapSide a side.
bool ReadPixels(HBITMAP bitmap, uint16_t& width, uint16_t& height, std::vector<uint32_t>& pixels)
{
    BITMAP info{};
    if (!::GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0 ||
        info.bmWidth > kRichMaxBitmapSide || info.bmHeight > kRichMaxBitmapSide)
        return false;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    // The negative height asks GetDIBits for rows from the top down.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight), 0);
    HDC screen = ::GetDC(nullptr);
    const int rows =
        ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != info.bmHeight)
        return false;
    // The fourth byte of a 32-bit BI_RGB pixel has no defined value, so it is cleared to keep
    // equal pictures equal in the file.
    for (uint32_t& pixel : pixels)
        pixel &= 0x00FFFFFF;
    width = static_cast<uint16_t>(info.bmWidth);
    height = static_cast<uint16_t>(info.bmHeight);
    return true;
}

// The pixels must number exactly width * height, because the copy length comes from the vector.
// Rows of 32-bit pixels have no padding, so one memcpy fills the bitmap. The caller owns the
// result.
HBITMAP CreatePixelBitmap(uint16_t width, uint16_t height, const std::vector<uint32_t>& pixels)
{
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = -static_cast<LONG>(height);
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits)
        std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
    return bitmap;
}

}  // namespace

// Holds the control's painting while several edits run, when it is shown at all (a hidden
// control paints nothing, and WM_SETREDRAW TRUE would mark it visible).
class CSkinRichEdit::CRedrawFreeze
{
public:
    explicit CRedrawFreeze(CSkinRichEdit& edit) : m_edit(edit)
    {
        // Only the outermost freeze sends the message, so helpers can freeze again while a caller
        // already does. m_frozen records that this instance did it, so the destructor undoes just
        // that.
        if (m_edit.m_freezeDepth++ == 0 && m_edit.IsWindowVisible()) {
            m_frozen = true;
            m_edit.SendMessage(WM_SETREDRAW, FALSE, 0);
        }
    }
    ~CRedrawFreeze()
    {
        --m_edit.m_freezeDepth;
        if (m_frozen) {
            m_edit.SendMessage(WM_SETREDRAW, TRUE, 0);
            // Painting skipped during the freeze is not made up by the control, so the whole
            // client area is queued for one repaint.
            m_edit.Invalidate(FALSE);
        }
    }
    CRedrawFreeze(const CRedrawFreeze&) = delete;
    CRedrawFreeze& operator=(const CRedrawFreeze&) = delete;

private:
    CSkinRichEdit& m_edit;
    bool m_frozen = false;
};

BEGIN_MESSAGE_MAP(CSkinRichEdit, CRichEditCtrl)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSkinRichEdit::CSkinRichEdit() = default;

CSkinRichEdit::~CSkinRichEdit()
{
    // OnDestroy clears the pointer after releasing it, so the reference is not released twice.
    if (m_ole)
        m_ole->Release();
}

void CSkinRichEdit::PreSubclassWindow()
{
    CRichEditCtrl::PreSubclassWindow();
    // A control created through the class library is attached before the rich edit itself
    // exists: it is prepared on first use instead.
    m_prepared = false;
}

void CSkinRichEdit::Prepare()
{
    if (m_prepared || !m_hWnd)
        return;
    // Set only once a window exists; an earlier call leaves the flag clear and a later one does
    // the work. The methods that edit or save call Prepare first.
    m_prepared = true;
    // A read-only control shows a conversation: no undo, and room for all of it. An editable one
    // keeps the limit its owner gives.
    if (GetStyle() & ES_READONLY) {
        SendMessage(EM_SETUNDOLIMIT, 0, 0);
        if (static_cast<LONG>(SendMessage(EM_GETLIMITTEXT, 0, 0)) < kConversationTextLimit)
            LimitText(kConversationTextLimit);
    }
}

IRichEditOle* CSkinRichEdit::Ole()
{
    // The interface is fetched once and its reference kept by this object. Callers use the pointer
    // without releasing it.
    if (!m_ole && m_hWnd)
        m_ole = GetIRichEditOle();
    return m_ole;
}

void CSkinRichEdit::OnDestroy()
{
    if (m_ole) {
        m_ole->Release();
        m_ole = nullptr;
    }
    // With the list empty, TagPicture finds every number out of range and returns null, although
    // m_pictureCount keeps its value. SetPath has to be called again before tags turn into
    // pictures in a new window.
    m_pictures.clear();
    m_prepared = false;
    CRichEditCtrl::OnDestroy();
}

void CSkinRichEdit::SetPath(LPCSTR folder, int count)
{
    m_folder = folder ? folder : "";
    m_pictureCount = std::clamp(count, 0, kMaxPictureTags);
    // One entry more than the count lets a tag number index the list directly: a count of 5 gives
    // entries 0 to 5, with 0 unused. Fresh entries also forget the pictures of the previous
    // folder.
    m_pictures.assign(static_cast<size_t>(m_pictureCount) + 1, tagTagPicture());
}

std::shared_ptr<const CSharedBitmap> CSkinRichEdit::TagPicture(int number)
{
    if (number < 1 || number > m_pictureCount || static_cast<size_t>(number) >= m_pictures.size())
        return nullptr;
    tagTagPicture& entry = m_pictures[static_cast<size_t>(number)];
    // The attempt is recorded before loading, so a missing or unreadable file is tried once and
    // not again for each message that uses its tag.
    if (!entry.tried) {
        entry.tried = true;
        CString path;
        // Numbers are padded to three digits: 7 is looked up as "007.gif".
        path.Format("%s\\%03d.gif", (LPCSTR)m_folder, number);
        COlePicture picture;
        if (picture.LoadFromFile(path))
            if (HBITMAP bitmap = RenderPicture(picture))
                entry.bitmap = std::make_shared<const CSharedBitmap>(bitmap);
    }
    return entry.bitmap;
}

void CSkinRichEdit::SelectEnd()
{
    // Counted in UTF-16 characters, with a paragraph break as one, so the result is a character
    // position that SetSel accepts.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const long end = static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
    SetSel(end, end);
}

bool CSkinRichEdit::InsertPicture(std::shared_ptr<const CSharedBitmap> picture, DWORD user, bool caretAfter)
{
    IRichEditOle* ole = Ole();
    if (!ole || !picture)
        return false;
    CRichEditPicture* object = CRichEditPicture::Create(std::move(picture));
    if (!object)
        return false;
    // The position is taken before the insertion, which changes the selection.
    CHARRANGE selection{};
    if (caretAfter)
        GetSel(selection);
    IOleClientSite* site = nullptr;
    ole->GetClientSite(&site);
    object->SetClientSite(site);
    REOBJECT insert{};
    insert.cbStruct = sizeof insert;
    // The object goes in at the current selection and replaces what is selected;
    // AppendWithPictures depends on this to swap a tag for its picture.
    insert.cp = REO_CP_SELECTION;
    insert.clsid = CLSID_NULL;
    insert.poleobj = object;
    insert.polesite = site;
    insert.sizel = object->Extent();
    insert.dvaspect = DVASPECT_CONTENT;
    insert.dwUser = user;
    const bool inserted = SUCCEEDED(ole->InsertObject(&insert));
    // Drops the reference from Create. An inserted object lives on through the control's own
    // reference; one that failed to go in is freed here.
    object->Release();
    if (site)
        site->Release();
    // Wine leaves the new object selected; the caret goes on after it, as after typing.
    if (inserted && caretAfter)
        SetSel(selection.cpMin + 1, selection.cpMin + 1);
    return inserted;
}

void CSkinRichEdit::InsertText(const std::u16string& text)
{
    if (text.empty())
        return;
    // ST_SELECTION limits the change to the selection; without it EM_SETTEXTEX would replace the
    // whole content. Code page 1200 says the text is UTF-16.
    SETTEXTEX replace{ST_SELECTION | ST_KEEPUNDO, 1200};
    SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace), reinterpret_cast<LPARAM>(AsWide(text)));
}

void CSkinRichEdit::InsertString(LPCSTR text, const CHARFORMAT2A& format)
{
    if (!m_hWnd)
        return;
    Prepare();
    CHARFORMAT2A insertFormat = format;
    insertFormat.cbSize = sizeof insertFormat;
    // Shown, Wine's rich edit scrolls the new end into view and paints it at once, inside the
    // call: the display is painted once, after the message's last piece.
    CRedrawFreeze freeze(*this);
    SelectEnd();
    // Setting the format on the empty selection at the end makes it apply to the text inserted
    // next, so this order matters. Tags in the text are not translated here.
    SetSelectionCharFormat(insertFormat);
    ReplaceSel(text ? text : "");
}

void CSkinRichEdit::TranslateInsert(LPCSTR text, int length, const CHARFORMAT2A* format)
{
    if (!m_hWnd || !text || length <= 0)
        return;
    // Appends text at the end and turns its tags into pictures. Without a given format the
    // control's default one is used.
    Prepare();
    CHARFORMAT2A insertFormat{};
    insertFormat.cbSize = sizeof insertFormat;
    if (format)
        insertFormat = *format;
    else
        SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&insertFormat));
    // Set again because the copied format brings its caller's cbSize with it.
    insertFormat.cbSize = sizeof insertFormat;
    // The text ends at length or at the first NUL, whichever comes first. Breaks are normalised
    // before tags are searched, so that tag offsets are positions in the control.
    const std::u16string wide = ParagraphBreaks(AnsiToUtf16(std::string_view(text, strnlen(text, length))));
    std::vector<tagPictureTag> places;
    for (const tagPictureTag& tag : FindPictureTags(wide, m_pictureCount))
        if (TagPicture(tag.number))
            places.push_back(tag);  // a tag without a picture stays text
    CRedrawFreeze freeze(*this);
    AppendWithPictures(wide, places, insertFormat);
}

// Each edit of a rich edit costs Wine a pass over the whole content, so a run goes in as one
// insertion of its text, tags included, and each tag that has a picture is then replaced by it,
// from the last to the first so the places of the others stay where they were.
void CSkinRichEdit::AppendWithPictures(const std::u16string& text, const std::vector<tagPictureTag>& places,
                                       const CHARFORMAT2A& format)
{
    SelectEnd();
    CHARRANGE start{};
    // Tag offsets count from the start of this text, so the old end of the content is the base for
    // them all.
    GetSel(start);
    CHARFORMAT2A insertFormat = format;
    SetSelectionCharFormat(insertFormat);
    InsertText(text);
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        // With the text starting at 100 and tags at offsets 3 and 20, the one at 120 is replaced
        // first. The text after it moves, but 103 stays right.
        const LONG cp = start.cpMin + static_cast<LONG>(place->offset);
        SetSel(cp, cp + static_cast<LONG>(kPictureTagLength));
        InsertPicture(TagPicture(place->number), static_cast<DWORD>(place->number), false);
    }
    SelectEnd();
}

bool CSkinRichEdit::InsertImage(CBitmap* bitmap)
{
    if (!m_hWnd || !bitmap || !bitmap->GetSafeHandle())
        return false;
    Prepare();
    // The control gets its own duplicate, so the caller keeps and frees its bitmap as before.
    HBITMAP copy = static_cast<HBITMAP>(::OleDuplicateData(bitmap->GetSafeHandle(), CF_BITMAP, 0));
    if (!copy)
        return false;
    // User value 0 marks a picture without a tag, which SaveMessage then stores as pixels.
    return InsertPicture(std::make_shared<const CSharedBitmap>(copy), 0);
}

bool CSkinRichEdit::InsertGif(LPCSTR tag)
{
    if (!m_hWnd || !tag || !*tag)
        return false;
    Prepare();
    const int number = PictureTagNumber(tag, m_pictureCount);
    if (std::shared_ptr<const CSharedBitmap> picture = TagPicture(number))
        return InsertPicture(picture, static_cast<DWORD>(number));
    // A tag without a usable picture is inserted as plain text and can be undone. This still
    // counts as success.
    ReplaceSel(tag, TRUE);
    return true;
}

std::u16string CSkinRichEdit::WideText()
{
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG count = static_cast<LONG>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
    std::u16string text;
    if (count <= 0)
        return text;
    // One extra unit leaves room for the terminator that EM_GETTEXTEX writes; the resize after the
    // call removes it.
    text.resize(static_cast<size_t>(count) + 1);
    GETTEXTEX get{};
    get.cb = static_cast<DWORD>(text.size() * sizeof(char16_t));
    // GT_DEFAULT leaves breaks as a single "\r", so an index into the result is also a character
    // position.
    get.flags = GT_DEFAULT;
    get.codepage = 1200;
    const LONG got = static_cast<LONG>(
        SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(std::clamp(got, LONG(0), count)));
    return text;
}

// The objects by position: an object reads back as a blank (Wine) or U+FFFC (Windows), and asking
// for the object at one position is cheap where walking them by index is not (Wine walks its
// list from the start for every index).
std::vector<CSkinRichEdit::tagFoundObject> CSkinRichEdit::FindObjects(const std::u16string& text)
{
    std::vector<tagFoundObject> objects;
    IRichEditOle* ole = Ole();
    if (!ole)
        return objects;
    const LONG count = ole->GetObjectCount();
    // Stops as soon as all objects are found. The list comes out in rising position, which both
    // callers need for their single pass.
    for (size_t cp = 0; cp < text.size() && static_cast<LONG>(objects.size()) < count; ++cp) {
        if (text[cp] != ' ' && text[cp] != kObjectCharacter)
            continue;
        REOBJECT object{};
        object.cbStruct = sizeof object;
        object.cp = static_cast<LONG>(cp);
        // An ordinary blank passes the character test above, so the control must confirm an object
        // at exactly this position. No interfaces are requested, so there is nothing to release.
        if (ole->GetObject(REO_IOB_USE_CP, &object, REO_GETOBJ_NO_INTERFACES) == S_OK &&
            object.cp == static_cast<LONG>(cp))
            objects.push_back(tagFoundObject{object.cp, object.dwUser});
    }
    return objects;
}

void CSkinRichEdit::GetTranslateText(CString& text, bool withTags)
{
    text.Empty();
    if (!m_hWnd)
        return;
    const std::u16string content = WideText();
    const std::vector<tagFoundObject> objects = FindObjects(content);
    std::u16string out;
    out.reserve(content.size() + objects.size() * kPictureTagLength);
    size_t next = 0;
    for (size_t cp = 0; cp < content.size(); ++cp) {
        // Text and objects are walked side by side. An object's placeholder character is not
        // copied: its tag takes its place, or nothing when tags are unwanted or the number exceeds
        // m_pictureCount.
        if (next < objects.size() && objects[next].cp == static_cast<LONG>(cp)) {
            const std::string tag = PictureTagText(static_cast<int>(objects[next].user));
            if (withTags && static_cast<int>(objects[next].user) <= m_pictureCount)
                out.append(tag.begin(), tag.end());
            ++next;
            continue;
        }
        out.push_back(content[cp]);
        // Restores the usual "\r\n" line ends for use outside the control.
        if (content[cp] == '\r')
            out.push_back('\n');
    }
    text = CString(Utf16ToAnsi(out));
}

void CSkinRichEdit::OnClearAll()
{
    if (!m_hWnd)
        return;
    SetWindowText("");
    // Keeps undo from bringing the cleared content back.
    EmptyUndoBuffer();
}

DWORD CSkinRichEdit::SelectionFormat(LONG start, LONG end, CHARFORMAT2A& format)
{
    CHARRANGE range{start, end};
    // This moves the selection and does not put it back; SaveMessage restores it once all runs are
    // found. The returned mask holds the attributes that are the same throughout the range.
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    format = CHARFORMAT2A{};
    format.cbSize = sizeof format;
    return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

uint16_t CSkinRichEdit::FormatIndex(const CHARFORMAT2A& format, tagRichDocument& document)
{
    const tagRichFormat saved = ToRichFormat(format);
    for (size_t i = 0; i < document.formats.size(); ++i)
        if (document.formats[i] == saved)
            return static_cast<uint16_t>(i);
    // When the table is full, further new formats fall back to entry 0, so the text is kept but
    // loses its own look.
    if (document.formats.size() >= kRichMaxFormats)
        return 0;
    document.formats.push_back(saved);
    return static_cast<uint16_t>(document.formats.size() - 1);
}

// The text of [start, end) in runs of one format each. The selection's format names the
// attributes that hold over the whole selection, so a run is found by doubling its length while
// the attributes of its first character hold, then halving the step back.
void CSkinRichEdit::AddRuns(const std::u16string& text, LONG start, LONG end, tagRichDocument& document)
{
    while (start < end) {
        CHARFORMAT2A first;
        // Only attributes the control reports for the first character are tested; one it does not
        // report cannot end a run.
        const DWORD held = SelectionFormat(start, start + 1, first) & kSavedMask;
        auto uniform = [&](LONG length) {
            CHARFORMAT2A format;
            return (SelectionFormat(start, start + length, format) & held) == held;
        };
        // good is a length known to be uniform, bad a longer one known not to be, or 0 while none
        // is found. For a run of 11 in a longer text, good goes 1, 2, 4, 8 and 16 fails; halving
        // then tries 12 (fails), 10 and 11 (both hold), and stops at 11.
        LONG good = 1, bad = 0;
        while (start + good < end) {
            const LONG next = std::min(good * 2, end - start);
            if (!uniform(next)) {
                bad = next;
                break;
            }
            good = next;
        }
        while (bad && bad - good > 1) {
            const LONG middle = good + (bad - good) / 2;
            (uniform(middle) ? good : bad) = middle;
        }
        tagRichRun run;
        run.kind = tagRichRun::Text;
        run.format = FormatIndex(first, document);
        run.text.assign(text.begin() + start, text.begin() + start + good);
        document.runs.push_back(std::move(run));
        start += good;
    }
}

bool CSkinRichEdit::AddBitmapRun(LONG cp, uint16_t format, tagRichDocument& document)
{
    IRichEditOle* ole = Ole();
    REOBJECT object{};
    object.cbStruct = sizeof object;
    object.cp = cp;
    // Asking for the object interface adds a reference, which is released at the end of this
    // method.
    if (!ole || ole->GetObject(REO_IOB_USE_CP, &object, REO_GETOBJ_POLEOBJ) != S_OK || !object.poleobj)
        return false;
    IDataObject* data = nullptr;
    bool added = false;
    if (SUCCEEDED(object.poleobj->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
        FORMATETC request{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
        STGMEDIUM medium{};
        if (SUCCEEDED(data->GetData(&request, &medium))) {
            tagRichRun run;
            run.kind = tagRichRun::Bitmap;
            run.format = format;
            // A bitmap that is too large or cannot be read adds no run, so the document simply
            // goes without it.
            if (medium.tymed == TYMED_GDI && ReadPixels(medium.hBitmap, run.width, run.height, run.pixels)) {
                document.runs.push_back(std::move(run));
                added = true;
            }
            ::ReleaseStgMedium(&medium);
        }
        data->Release();
    }
    object.poleobj->Release();
    return added;
}

bool CSkinRichEdit::SaveMessage(LPCSTR path)
{
    if (!m_hWnd || !path)
        return false;
    Prepare();
    tagRichDocument document;
    {
        // The runs are found through the selection: keep the user's selection, view and
        // notifications as they were.
        CRedrawFreeze freeze(*this);
        CHARRANGE selection{};
        GetSel(selection);
        POINT scroll{};
        SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
        const DWORD events = GetEventMask();
        // With an empty event mask the parent hears nothing of the many selection changes made
        // while runs are searched.
        SetEventMask(0);
        SendMessage(EM_HIDESELECTION, TRUE, 0);

        const std::u16string text = WideText();
        LONG start = 0;
        for (const tagFoundObject& object : FindObjects(text)) {
            // Writes the text between the previous object and this one. With 10 characters and an
            // object at 4, the runs cover 0 to 4, the object, then 5 to 10.
            AddRuns(text, start, object.cp, document);
            CHARFORMAT2A objectFormat;
            SelectionFormat(object.cp, object.cp + 1, objectFormat);
            const uint16_t format = FormatIndex(objectFormat, document);
            // A tagged picture is saved as its number alone and is read from the picture folder
            // again on loading; anything else is saved as pixels.
            if (object.user >= 1 && static_cast<int>(object.user) <= kMaxPictureTags) {
                tagRichRun run;
                run.kind = tagRichRun::Picture;
                run.format = format;
                run.picture = static_cast<uint16_t>(object.user);
                document.runs.push_back(std::move(run));
            } else {
                AddBitmapRun(object.cp, format, document);
            }
            start = object.cp + 1;
        }
        AddRuns(text, start, static_cast<LONG>(text.size()), document);

        SendMessage(EM_HIDESELECTION, FALSE, 0);
        // The selection is restored before the scroll position, since selecting can scroll the
        // view. Events come back last, so the restoring itself goes unreported.
        SetSel(selection);
        SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
        SetEventMask(events);
    }
    // Writing waits until the block above has closed, so the control can paint again before the
    // file work starts.
    return ReplaceFileBytes(path, WriteRichDocument(document));
}

void CSkinRichEdit::LoadDocument(const tagRichDocument& document)
{
    CRedrawFreeze freeze(*this);
    // Text runs and tag pictures of one format go in together; a bitmap goes in on its own.
    std::u16string text;
    std::vector<tagPictureTag> places;
    // Points into document.formats, and null means no batch is open.
    const tagRichFormat* format = nullptr;
    auto flush = [&] {
        if (format && !text.empty())
            AppendWithPictures(text, places, ToCharFormat(*format));
        text.clear();
        places.clear();
    };
    for (const tagRichRun& run : document.runs) {
        // Each run's format must be a valid index into document.formats; it is not checked here.
        const tagRichFormat& runFormat = document.formats[run.format];
        // Formats are compared by value, so neighbouring runs with different indexes but equal
        // formats still share one insertion.
        if (!format || !(*format == runFormat) || run.kind == tagRichRun::Bitmap) {
            flush();
            format = &runFormat;
        }
        switch (run.kind) {
        case tagRichRun::Text:
            for (char16_t unit : run.text)
                if (unit != u'\0')  // a NUL would end the insertion early
                    text.push_back(unit);
            break;
        case tagRichRun::Picture: {
            // The tag stands in the text; it stays text when its picture cannot be read.
            const std::string tag = PictureTagText(run.picture);
            if (TagPicture(run.picture))
                places.push_back(tagPictureTag{text.size(), run.picture});
            text.append(tag.begin(), tag.end());
            break;
        }
        case tagRichRun::Bitmap:
            if (HBITMAP bitmap = CreatePixelBitmap(run.width, run.height, run.pixels)) {
                CHARFORMAT2A bitmapFormat = ToCharFormat(runFormat);
                // The flush above has already inserted the earlier text, so the end is now the
                // right place for the bitmap.
                SelectEnd();
                SetSelectionCharFormat(bitmapFormat);
                InsertPicture(std::make_shared<const CSharedBitmap>(bitmap), 0);
            }
            // Makes the next run open a new batch even if its format equals the bitmap's.
            format = nullptr;
            break;
        }
    }
    // The last batch has no following run to trigger its insertion.
    flush();
}

void CSkinRichEdit::ShowDocument(const tagRichDocument& document)
{
    if (!m_hWnd)
        return;
    Prepare();
    OnClearAll();
    // Lines are broken once, after the whole document is in: Wine breaks a paragraph's lines again
    // on every edit of it.
    const bool wraps = (GetStyle() & (ES_MULTILINE | ES_AUTOHSCROLL)) == ES_MULTILINE;
    if (wraps)
        SendMessage(EM_SETTARGETDEVICE, 0, 1);
    LoadDocument(document);
    if (wraps)
        SendMessage(EM_SETTARGETDEVICE, 0, 0);
    // Loading should not be something the user can undo step by step.
    EmptyUndoBuffer();
}

bool CSkinRichEdit::LoadMessage(LPCSTR path)
{
    if (!m_hWnd)
        return false;
    std::vector<uint8_t> bytes;
    if (!path || !ReadFileBytes(path, bytes, kMaxFileSize)) {
        // A file that cannot be read leaves the control empty, so the previous conversation does
        // not stay on show.
        Prepare();
        OnClearAll();
        return false;
    }
    tagRichDocument document;
    const bool whole = ReadRichDocument(bytes.data(), bytes.size(), document);
    // Whatever could be read is shown even if the document is incomplete; the result tells the
    // caller whether it was whole.
    ShowDocument(document);
    return whole;
}

void CSkinRichEdit::OnContextMenu(CWnd*, CPoint point) { ShowContextMenu(point); }

void CSkinRichEdit::ShowContextMenu(CPoint screenPoint)
{
    if (!m_hWnd)
        return;
    // WM_CONTEXTMENU gives (-1, -1) when the menu is opened from the keyboard; it then appears at
    // the end of the selection.
    if (screenPoint.x == -1 && screenPoint.y == -1) {
        long start = 0, end = 0;
        GetSel(start, end);
        screenPoint = GetCharPos(end);
        ClientToScreen(&screenPoint);
    }
    long start = 0, end = 0;
    GetSel(start, end);
    const bool selected = end > start;
    const bool editable = !(GetStyle() & ES_READONLY);
    // A read-only control is not asked about the clipboard at all; Cut and Paste are greyed there,
    // while Copy needs only a selection.
    const bool canPaste = editable && SendMessage(EM_CANPASTE, 0, 0);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING | (editable && selected ? 0 : MF_GRAYED), kCut, "剪切(&T)");
    menu.AppendMenu(MF_STRING | (selected ? 0 : MF_GRAYED), kCopy, "复制(&C)");
    menu.AppendMenu(MF_STRING | (canPaste ? 0 : MF_GRAYED), kPaste, "粘贴(&P)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kSelectAll, "全选(&A)");
    // TPM_RETURNCMD hands the choice back as the return value, so no WM_COMMAND reaches the window
    // and the switch below acts on it.
    const UINT command = static_cast<UINT>(::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                            screenPoint.x, screenPoint.y, 0, m_hWnd, nullptr));
    switch (command) {
    case kCut:
        Cut();
        break;
    case kCopy:
        Copy();
        break;
    case kPaste:
        Paste();
        break;
    case kSelectAll:
        // An end of -1 selects through to the end of the text.
        SetSel(0, -1);
        break;
    default:
        break;
    }
}
