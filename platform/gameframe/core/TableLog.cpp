/*
 * Turns sends and sounds into log lines and appends them to a file that Open must have created
 * first; until then Append drops its line.
 */
#include "TableLog.h"

std::string FormatSendLine(uint16_t sub, const void* data, uint16_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string line = "send " + std::to_string(sub) + " " + std::to_string(size);
    // With a null pointer the hex part is left out, but the line still states the given size.
    if (size > 0 && data != nullptr) {
        line += ' ';
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        for (uint16_t i = 0; i < size; ++i) {
            // High digit first, so byte 0x3A is written as 3a.
            line += kDigits[bytes[i] >> 4];
            line += kDigits[bytes[i] & 0x0F];
        }
    }
    return line;
}

std::string FormatSoundLine(const std::string& name, bool loop, bool played)
{
    if (!played)
        return "sound-failed " + name;
    return "sound " + name + (loop ? " loop" : " once");
}

CTableLogFile::~CTableLogFile()
{
    if (m_file != nullptr)
        std::fclose(m_file);
}

bool CTableLogFile::Open(const std::string& path)
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    // Binary mode keeps each line end a single newline byte on Windows too.
    m_file = std::fopen(path.c_str(), "wb");
    return m_file != nullptr;
}

void CTableLogFile::Append(const std::string& line)
{
    if (m_file == nullptr)
        return;
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}
