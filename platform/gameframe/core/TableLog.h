// The table log: one line for every record the client sends and every sound it plays, appended
// to a file as it happens, so a test or the demo can read back what the client did.
//   send SUB SIZE HEX          a record through SendData (HEX: the bytes, two digits each)
//   ready                      SendUserReady
//   sound NAME once|loop       a sound that played ("#N" for a numbered resource)
//   sound-failed NAME          a sound that could not play
//   script LINE TEXT           a note from the table script (a wait that timed out)
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

std::string FormatSendLine(uint16_t sub, const void* data, uint16_t size);
std::string FormatSoundLine(const std::string& name, bool loop, bool played);

// Appends lines to one file; each line is flushed at once, so a reader sees it while the
// client still runs. Without a path nothing is written.
class CTableLogFile
{
public:
    CTableLogFile() = default;
    ~CTableLogFile();
    CTableLogFile(const CTableLogFile&) = delete;
    CTableLogFile& operator=(const CTableLogFile&) = delete;

    // Starts a new file (truncating an old one). False when it cannot be created.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    void Append(const std::string& line);

private:
    std::FILE* m_file = nullptr;
};
