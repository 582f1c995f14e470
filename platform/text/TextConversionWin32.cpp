/*
 * Converts by way of UTF-16, the form the Win32 calls have on one side: ANSI to UTF-8 and back
 * take two steps, the other pairs one. Both helpers call the API twice, first for the length and
 * then to fill a string of that size. Empty text, text longer than INT_MAX and a failed call all
 * give an empty result.
 */
#include "TextConversion.h"

#include <windows.h>

#include <climits>

namespace {

bool FitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX); }

std::u16string ToUtf16(UINT codePage, std::string_view text)
{
    if (text.empty() || !FitsInt(text.size()))
        return std::u16string();
    const int size = static_cast<int>(text.size());
    // Passing the size instead of -1 carries embedded zeros across and adds no terminator to the
    // length. Flags of 0 let the call continue past broken sequences.
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return std::u16string();
    std::u16string wide(static_cast<size_t>(length), u'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, reinterpret_cast<WCHAR*>(wide.data()), length);
    return wide;
}

std::string FromUtf16(UINT codePage, std::u16string_view text)
{
    if (text.empty() || !FitsInt(text.size()))
        return std::string();
    const WCHAR* wide = reinterpret_cast<const WCHAR*>(text.data());
    const int size = static_cast<int>(text.size());
    // The last two arguments must be null for CP_UTF8, or the call fails.
    const int length = ::WideCharToMultiByte(codePage, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, 0, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) { return FromUtf16(CP_ACP, ToUtf16(CP_UTF8, utf8)); }
std::string AnsiToUtf8(std::string_view ansi) { return FromUtf16(CP_UTF8, ToUtf16(CP_ACP, ansi)); }
std::u16string AnsiToUtf16(std::string_view ansi) { return ToUtf16(CP_ACP, ansi); }
std::string Utf16ToAnsi(std::u16string_view utf16) { return FromUtf16(CP_ACP, utf16); }
std::u16string Utf8ToUtf16(std::string_view utf8) { return ToUtf16(CP_UTF8, utf8); }
std::string Utf16ToUtf8(std::u16string_view utf16) { return FromUtf16(CP_UTF8, utf16); }

bool IsUtf8(std::string_view text)
{
    // The API returns 0 for zero-length input, which would read as malformed below.
    if (text.empty())
        return true;
    if (!FitsInt(text.size()))
        return false;
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr,
                                 0) > 0;
}

std::u16string_view AsUtf16(const wchar_t* text)
{
    if (text == nullptr)
        return std::u16string_view();
    // Not wcslen: in Winelib the C library's wide functions count 4-byte characters.
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return AsUtf16(text, length);
}
