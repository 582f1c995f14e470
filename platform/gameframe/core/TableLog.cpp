#include "TableLog.h"

std::string FormatSendLine(uint16_t sub, const void* data, uint16_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string line = "send " + std::to_string(sub) + " " + std::to_string(size);
    if (size > 0 && data != nullptr) {
        line += ' ';
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        for (uint16_t i = 0; i < size; ++i) {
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
    if (file_ != nullptr)
        std::fclose(file_);
}

bool CTableLogFile::Open(const std::string& path)
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void CTableLogFile::Append(const std::string& line)
{
    if (file_ == nullptr)
        return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}
