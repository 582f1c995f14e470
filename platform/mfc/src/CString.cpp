/*
 * Implements a string class over one byte string, m_text, holding text in the ANSI code page,
 * where a character may take one or two bytes. Lengths, indexes and counts of text are in bytes.
 * The character searches and replacements walk from the front, because a byte can be told from a
 * trail byte by what precedes it. Extracting methods return new strings, while editing methods
 * change m_text and return a count, the new length or the string itself. Code that writes through
 * GetBuffer must call ReleaseBuffer afterwards so that the length matches the text again.
 */
#include "mfc/afxstr.h"

#include <cstdio>
#include <cstring>
#include <vector>

// The answer depends on the system's ANSI code page and means something only for a byte that
// starts a character.
bool CString::IsLeadByte(char ch) { return ::IsDBCSLeadByte((BYTE)ch) != FALSE; }

// strcmp stops at the first NUL, so text behind an embedded one does not take part.
int CString::Compare(LPCSTR s) const { return std::strcmp(m_text.c_str(), s ? s : ""); }

int CString::CompareNoCase(LPCSTR s) const
{
    // lstrcmpiA compares by the active code page's rules, as the platform does for MBCS text.
    int r = ::lstrcmpiA(m_text.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Case counts here, but the order follows the locale's sorting rules and can differ from the byte
// order of Compare.
int CString::Collate(LPCSTR s) const { return ::lstrcmpA(m_text.c_str(), s ? s : ""); }

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    // substr cuts an overlong count at the end of the text, so no upper check is needed.
    return CString(m_text.substr(0, (size_t)count));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    // Without this check the unsigned subtraction below would wrap for a count above the size, and
    // substr would throw.
    if ((size_t)count >= m_text.size())
        return *this;
    return CString(m_text.substr(m_text.size() - (size_t)count));
}

// For "abcdef", Mid(2) asks for 6 - 2 = 4 bytes and gives "cdef"; a start past the end gives a
// negative count and so an empty string.
CString CString::Mid(int first) const { return Mid(first, GetLength() - (first < 0 ? 0 : first)); }

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    // substr throws when the start lies past the end, so that case is answered here.
    if (count <= 0 || (size_t)first >= m_text.size())
        return CString();
    return CString(m_text.substr((size_t)first, (size_t)count));
}

CString CString::SpanIncluding(LPCSTR set) const
{
    // When every byte is in the set, n is npos and substr returns the whole text.
    size_t n = m_text.find_first_not_of(set ? set : "");
    return CString(m_text.substr(0, n));
}

CString CString::SpanExcluding(LPCSTR set) const
{
    int n = FindOneOf(set);
    return n < 0 ? *this : Left(n);
}

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    // The walk begins at 0 even for a later start, so that a start inside a double-byte character
    // cannot match its trail byte.
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (IsLeadByte(m_text[i]) && i + 1 < m_text.size()) {
            ++i;  // a trail byte is never a character of its own
            continue;
        }
        if ((int)i >= start && m_text[i] == ch)
            return (int)i;
    }
    return -1;
}

int CString::Find(LPCSTR sub, int start) const
{
    if (!sub)
        return -1;
    size_t subLength = std::strlen(sub);
    if (start < 0)
        start = 0;
    // Adding on the left avoids the unsigned wrap that size minus subLength would give for a sub
    // longer than the text.
    for (size_t i = 0; i + subLength <= m_text.size(); ++i) {
        if ((int)i >= start && m_text.compare(i, subLength, sub) == 0)
            return (int)i;
        if (IsLeadByte(m_text[i]))
            ++i;
    }
    return -1;
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    // Walks forward and keeps the last hit, since going backward could not tell a trail byte from
    // a character of the same value.
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (IsLeadByte(m_text[i]) && i + 1 < m_text.size()) {
            ++i;
            continue;
        }
        if (m_text[i] == ch)
            found = (int)i;
    }
    return found;
}

int CString::FindOneOf(LPCSTR set) const
{
    if (!set)
        return -1;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (IsLeadByte(m_text[i]) && i + 1 < m_text.size()) {
            ++i;
            continue;
        }
        // strchr also finds the set's own terminator, so an embedded NUL would match without the
        // first test.
        if (m_text[i] != '\0' && std::strchr(set, m_text[i]))
            return (int)i;
    }
    return -1;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (IsLeadByte(m_text[i]) && i + 1 < m_text.size()) {
            ++i;
            continue;
        }
        if (m_text[i] == from) {
            m_text[i] = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR from, LPCSTR to)
{
    // An empty from would match without moving i, and the loop would not end.
    if (!from || !*from)
        return 0;
    std::string replacement = to ? to : "";
    size_t fromLength = std::strlen(from);
    std::string out;
    int count = 0;
    size_t i = 0;
    while (i < m_text.size()) {
        // Matches do not overlap and inserted text is not searched again: replacing "aa" by "b" in
        // "aaa" gives "ba" and a count of 1.
        if (m_text.compare(i, fromLength, from) == 0) {
            out += replacement;
            i += fromLength;
            ++count;
            continue;
        }
        size_t step = IsLeadByte(m_text[i]) && i + 1 < m_text.size() ? 2 : 1;
        out.append(m_text, i, step);
        i += step;
    }
    if (count)
        m_text.swap(out);
    return count;
}

int CString::Remove(char ch)
{
    std::string out;
    int count = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (IsLeadByte(m_text[i]) && i + 1 < m_text.size()) {
            // Pairs are copied whole, so a trail byte equal to ch survives.
            out.append(m_text, i, 2);
            ++i;
            continue;
        }
        if (m_text[i] == ch)
            ++count;
        else
            out += m_text[i];
    }
    m_text.swap(out);
    return count;
}

int CString::Insert(int index, char ch)
{
    if (index < 0)
        index = 0;
    // An index past the end appends; std::string::insert would throw for it.
    if ((size_t)index > m_text.size())
        index = GetLength();
    m_text.insert((size_t)index, 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCSTR text)
{
    if (index < 0)
        index = 0;
    if ((size_t)index > m_text.size())
        index = GetLength();
    m_text.insert((size_t)index, text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && (size_t)index < m_text.size())
        m_text.erase((size_t)index, (size_t)count);
    return GetLength();
}

CString& CString::MakeUpper()
{
    // The explicit length lets the conversion run past embedded NULs.
    if (!m_text.empty())
        ::CharUpperBuffA(&m_text[0], (DWORD)m_text.size());
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_text.empty())
        ::CharLowerBuffA(&m_text[0], (DWORD)m_text.size());
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverse by characters, keeping each double-byte pair in order.
    std::string out;
    size_t i = 0;
    while (i < m_text.size()) {
        size_t step = IsLeadByte(m_text[i]) && i + 1 < m_text.size() ? 2 : 1;
        // Each character goes in front of those already taken: a, then ba, then cba.
        out.insert(0, m_text, i, step);
        i += step;
    }
    m_text.swap(out);
    return *this;
}

static const char kWhitespace[] = " \t\r\n\v\f";

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(LPCSTR set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimLeft(char ch)
{
    // A ch of '\0' makes an empty set, which trims nothing.
    char set[2] = {ch, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimRight(char ch)
{
    char set[2] = {ch, '\0'};
    return TrimRight(set);
}

CString& CString::TrimLeft(LPCSTR set)
{
    size_t n = m_text.find_first_not_of(set ? set : "");
    m_text.erase(0, n == std::string::npos ? m_text.size() : n);
    return *this;
}

CString& CString::TrimRight(LPCSTR set)
{
    // Trailing bytes of GBK characters are 0x40..0xFE and never whitespace, but a caller may
    // trim other bytes: only whole single-byte characters at the end are removed.
    size_t keep = 0;
    size_t i = 0;
    while (i < m_text.size()) {
        size_t step = IsLeadByte(m_text[i]) && i + 1 < m_text.size() ? 2 : 1;
        // keep ends one past the last character to stay: "ab  " gives 2. strchr would match a NUL
        // against the set's terminator, hence the separate test for it.
        if (step == 2 || !std::strchr(set ? set : "", m_text[i]) || m_text[i] == '\0')
            keep = i + step;
        i += step;
    }
    m_text.erase(keep);
    return *this;
}

// start is the cursor between calls and becomes -1 when no token is left. With "a,b" and "," it
// goes 0, 2, 4 while "a" and "b" come back; the third call returns an empty string and sets -1.
// Runs of delimiters are skipped, so empty fields are not reported.
CString CString::Tokenize(LPCSTR delimiters, int& start) const
{
    if (start < 0 || (size_t)start >= m_text.size()) {
        start = -1;
        return CString();
    }
    std::string set = delimiters ? delimiters : "";
    size_t from = m_text.find_first_not_of(set, (size_t)start);
    if (from == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t to = m_text.find_first_of(set, from);
    if (to == std::string::npos)
        to = m_text.size();
    start = (int)(to + 1);
    return CString(m_text.substr(from, to - from));
}

void CString::FormatV(LPCSTR format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format ? format : "", copy);
    va_end(copy);
    if (needed < 0) {
        m_text.clear();
        return;
    }
    std::vector<char> buffer((size_t)needed + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format ? format : "", args);
    // The text is replaced only after formatting is done, so an argument may point into this
    // string.
    m_text.assign(buffer.data(), (size_t)needed);
}

void CString::Format(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCSTR format, ...)
{
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

BOOL CString::LoadString(UINT id)
{
    char buffer[1024];
    int n = ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof(buffer));
    // A missing resource and an empty one both return FALSE with the text cleared.
    if (n <= 0) {
        m_text.clear();
        return FALSE;
    }
    m_text.assign(buffer, (size_t)n);
    return TRUE;
}

// The padding counts toward the length until ReleaseBuffer is called. After GetBuffer(10) and
// writing "abc", the length is 10 if the text was shorter, and ReleaseBuffer() brings it to 3.
LPSTR CString::GetBuffer(int minLength)
{
    if (minLength > 0 && (size_t)minLength > m_text.size())
        m_text.resize((size_t)minLength, '\0');
    return &m_text[0];
}

LPSTR CString::GetBufferSetLength(int length)
{
    // Unlike GetBuffer, this also shortens longer text to the requested length.
    m_text.resize(length > 0 ? (size_t)length : 0, '\0');
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = (int)std::strlen(m_text.c_str());
    // The length can only shrink here; a newLength above the current size is ignored.
    if ((size_t)newLength < m_text.size())
        m_text.resize((size_t)newLength);
}
