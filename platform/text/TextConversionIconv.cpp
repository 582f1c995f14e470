// The host build: iconv's GBK stands in for code page 936.
#include "TextConversion.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace {

// Bytes and Units reinterpret memory instead of swapping bytes, so on a big-endian host the two
// bytes of every code unit would be exchanged.
static_assert(std::endian::native == std::endian::little, "UTF-16LE is the host's char16_t");

constexpr const char kAnsi[] = "GBK";
constexpr const char kUtf8[] = "UTF-8";
// The byte order is named because plain "UTF-16" may add a byte order mark to the output.
constexpr const char kUtf16[] = "UTF-16LE";

// How many input bytes one unconvertible or broken sequence takes.
using SkipRule = size_t (*)(const char* in, size_t left);

// Takes the first byte and the continuation bytes (10xxxxxx) after it: ED 95 9C goes as one
// sequence of three, while FF before "b" goes alone.
size_t SkipUtf8(const char* in, size_t left)
{
    size_t skip = 1;
    while (skip < left && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
        ++skip;
    return skip;
}

size_t SkipAnsi(const char* in, size_t left)
{
    // A GBK lead byte takes its trail byte with it.
    return static_cast<unsigned char>(in[0]) >= 0x81 && left >= 2 ? 2 : 1;
}

size_t SkipUtf16(const char*, size_t left) { return left >= 2 ? 2 : left; }

class CIconv
{
public:
    // iconv_open reports failure as (iconv_t)-1, not null, hence the cast in IsOpen.
    CIconv(const char* to, const char* from) : m_converter(iconv_open(to, from)) {}
    ~CIconv()
    {
        if (IsOpen())
            iconv_close(m_converter);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool IsOpen() const { return m_converter != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `input`; each sequence it cannot convert is skipped by `skip` and written
    // as `replacement`. False (with what was converted so far) when `strict` and one is met.
    bool Convert(std::string_view input, std::string& out, std::string_view replacement, SkipRule skip,
                 bool strict = false)
    {
        out.clear();
        if (!IsOpen())
            return false;
        // iconv wants a pointer to non-const input, so it works on a private copy.
        std::string copy(input);
        char* in = copy.data();
        size_t inLeft = copy.size();
        while (inLeft > 0) {
            char buffer[256];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_converter, &in, &inLeft, &outPtr, &outLeft);
            // Output is kept before the result is looked at, since iconv also stores what it
            // converted ahead of an error.
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            // E2BIG only means the 256 bytes are full; `in` and `inLeft` have already moved on, so
            // the next round resumes there.
            if (result != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            if (strict)
                return false;
            out.append(replacement);
            // Every skip rule returns at least 1 and at most `inLeft` here, so the loop ends. A
            // sequence cut short by the end of the input comes this way too.
            const size_t skipped = skip(in, inLeft);
            in += skipped;
            inLeft -= skipped;
            iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

private:
    iconv_t m_converter;
};

std::string Convert(const char* to, const char* from, std::string_view input, std::string_view replacement,
                    SkipRule skip)
{
    std::string out;
    CIconv(to, from).Convert(input, out, replacement, skip);
    return out;
}

std::string_view Bytes(std::u16string_view text)
{
    return std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// An odd last byte is dropped by the division.
std::u16string Units(const std::string& bytes)
{
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    return text;
}

// Replacements are appended without passing through iconv, so each is already in its target
// encoding; U+FFFD is FD FF in UTF-16LE.
constexpr std::string_view kAnsiReplacement = "?";
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
constexpr std::string_view kUtf16Replacement("\xFD\xFF", 2);

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) { return Convert(kAnsi, kUtf8, utf8, kAnsiReplacement, SkipUtf8); }
std::string AnsiToUtf8(std::string_view ansi) { return Convert(kUtf8, kAnsi, ansi, kUtf8Replacement, SkipAnsi); }

std::u16string AnsiToUtf16(std::string_view ansi)
{
    return Units(Convert(kUtf16, kAnsi, ansi, kUtf16Replacement, SkipAnsi));
}

std::string Utf16ToAnsi(std::u16string_view utf16)
{
    return Convert(kAnsi, kUtf16, Bytes(utf16), kAnsiReplacement, SkipUtf16);
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    return Units(Convert(kUtf16, kUtf8, utf8, kUtf16Replacement, SkipUtf8));
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    return Convert(kUtf8, kUtf16, Bytes(utf16), kUtf8Replacement, SkipUtf16);
}

// UTF-16 can hold every Unicode character, so only malformed input can stop the conversion. Strict
// mode returns at the first such place, leaving the replacement and the skip rule unused.
bool IsUtf8(std::string_view text)
{
    std::string ignored;
    return CIconv(kUtf16, kUtf8).Convert(text, ignored, std::string_view(), SkipUtf8, true);
}
