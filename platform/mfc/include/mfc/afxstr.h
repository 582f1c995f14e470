// CString: the multibyte (code page 936 at run time) string of the class library.
// Lengths and positions count bytes, as in an MBCS build; searches step over double-byte
// characters so a trail byte such as 0x5C never matches '\\'.
#pragma once
#include <windows.h>
#include <cstdarg>
#include <string>

// Keeps the text in one std::string, whose stored length decides where it ends, so zero bytes
// inside the text are kept and counted. The constructors and assignment from a C string turn null
// into empty text, and appending null changes nothing. Each operator+ copies its left operand into
// a new string and lets the matching += do the rest, so both operands stay as they were.
class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCSTR text) : m_text(text ? text : "") {}
    // Only the pointer type changes, not the bytes; delegating also gives this form the null
    // handling of the LPCSTR constructor.
    CString(const unsigned char* text) : CString(reinterpret_cast<LPCSTR>(text)) {}
    // Copies exactly length bytes, zero bytes included, so ("abcdef", 3) gives "abc" and text
    // needs no terminator. At least length bytes must be readable. With null text the length is
    // forced to 0, as any other count would read past the empty literal.
    CString(LPCSTR text, int length) : m_text(text ? text : "", text && length > 0 ? (size_t)length : 0) {}
    // ('-', 3) gives "---". A negative repeat would become a huge size_t, so zero and below give
    // an empty string.
    CString(char ch, int repeat = 1) : m_text(repeat > 0 ? (size_t)repeat : 0, ch) {}
    CString(const std::string& text) : m_text(text) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR text)
    {
        m_text = text ? text : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        // Stores one byte whatever its value, so assigning '\0' gives length 1, not an empty
        // string.
        m_text.assign(1, ch);
        return *this;
    }

    // The pointer refers to m_text's own buffer: it is good only until the string is changed or
    // destroyed.
    operator LPCSTR() const { return m_text.c_str(); }
    LPCSTR GetString() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    // A double-byte character adds 2 to this count.
    int GetLength() const { return (int)m_text.size(); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // at() throws std::out_of_range for a bad index. A negative index becomes a huge size_t and
    // throws too, and so does index == GetLength().
    char GetAt(int index) const { return m_text.at((size_t)index); }
    void SetAt(int index, char ch) { m_text.at((size_t)index) = ch; }
    char operator[](int index) const { return GetAt(index); }

    CString& operator+=(const CString& s)
    {
        m_text += s.m_text;
        return *this;
    }
    CString& operator+=(LPCSTR s)
    {
        // std::string must not be given a null pointer, so null is skipped here.
        if (s)
            m_text += s;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_text += ch;
        return *this;
    }
    void Append(LPCSTR s) { *this += s; }
    void AppendChar(char ch) { m_text += ch; }

    friend CString operator+(const CString& a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, LPCSTR b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(LPCSTR a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, char b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(char a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }

    int Compare(LPCSTR s) const;
    int CompareNoCase(LPCSTR s) const;
    int Collate(LPCSTR s) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
    friend bool operator!=(LPCSTR a, const CString& b) { return !(b == a); }
    // Orders by unsigned byte value without regard to locale: "Z" (0x5A) sorts before "a" (0x61).
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_text > b.m_text; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(LPCSTR set) const;
    CString SpanExcluding(LPCSTR set) const;

    int Find(char ch, int start = 0) const;
    int Find(LPCSTR sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR set) const;

    int Replace(char from, char to);
    int Replace(LPCSTR from, LPCSTR to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, LPCSTR text);
    int Delete(int index, int count = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(LPCSTR set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(LPCSTR set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(LPCSTR set);
    CString Tokenize(LPCSTR delimiters, int& start) const;

    // printf-style formatting; pass other CStrings as (LPCSTR)s: an object cannot travel through '...'.
    void Format(LPCSTR format, ...);
    void FormatV(LPCSTR format, va_list args);
    void AppendFormat(LPCSTR format, ...);
    BOOL LoadString(UINT id);

    // Writable buffer of at least minLength bytes plus the terminator; ReleaseBuffer(-1)
    // takes the length from the first zero byte.
    LPSTR GetBuffer(int minLength = 0);
    LPSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void FreeExtra() { m_text.shrink_to_fit(); }
    void Preallocate(int length)
    {
        // Reserves capacity only; the length stays the same. A negative length would turn into an
        // enormous request, hence the test.
        if (length > 0)
            m_text.reserve((size_t)length);
    }

private:
    static bool IsLeadByte(char ch);
    std::string m_text;
};

HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
