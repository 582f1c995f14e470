// Text between the three encodings the programs meet: the ANSI code page (GBK, code page 936,
// at run time), UTF-8 (files, the server's system messages, page addresses) and UTF-16 (GDI+,
// COM, the registry's wide values). The Windows builds convert with MultiByteToWideChar and
// WideCharToMultiByte; the host build stands in for code page 936 with iconv's GBK.
//
// Every conversion takes the whole text, embedded zeros included, and never fails: a broken
// sequence or a character the target cannot hold becomes '?' in ANSI and U+FFFD in Unicode.
// UTF-16 text is std::u16string in every build: in Winelib std::wstring is libstdc++'s, built
// for a 4-byte wchar_t, while the program's own wchar_t is 2 bytes (wineg++ -fshort-wchar).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);
std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// True when the bytes are well-formed UTF-8 (empty text is). Most ANSI text with Chinese
// characters is not, though a few GBK pairs happen to be ("系统" is).
bool IsUtf8(std::string_view text);

#if defined(_WIN32)
// The Win32 wide calls take WCHAR, a 2-byte wchar_t in both Windows builds: the same code units.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "WCHAR must be a UTF-16 code unit");

inline const wchar_t* AsWide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline std::u16string_view AsUtf16(const wchar_t* text, size_t length)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text), length);
}
// A zero-terminated wide text (nullptr gives the empty text).
std::u16string_view AsUtf16(const wchar_t* text);
#endif
