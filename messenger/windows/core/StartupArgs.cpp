/*
 * Takes apart and checks the texts that start-up depends on: the command line, the server address
 * and the account name. The two parsers share one strict decimal reader and set their outputs only
 * when every check has passed, so a failure leaves the caller's values as they were. The account
 * check works on bytes but steps over double-byte characters whole.
 */
#include "StartupArgs.h"

#include <cstring>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Strict decimal: digits only, at most the given value.
bool ParseDecimal(const std::string& text, uint64_t limit, uint64_t& value)
{
    // Ten digits hold the largest 32-bit number, 4294967295, and cannot overflow the 64-bit sum.
    // Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value <= limit;
}

// Where the arguments start: after the program path, which the platform puts first.
size_t AfterProgramPath(const std::string& line)
{
    size_t pos = 0;
    while (pos < line.size() && IsSpace(line[pos]))
        ++pos;
    if (pos < line.size() && line[pos] == '"') {
        const size_t close = line.find('"', pos + 1);
        // An unclosed quote leaves no arguments, so the search for the first mark fails.
        return close == std::string::npos ? line.size() : close + 1;
    }
    while (pos < line.size() && !IsSpace(line[pos]))
        ++pos;
    return pos;
}

bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

StartupExit ParseLobbyCommandLine(const std::string& commandLine, std::string& mappingName, uint32_t& processId)
{
    // In "bt.exe -map-1234-" the marks enclose "map" and "1234"; whatever follows the third mark
    // is ignored. A '-' inside the mapping name would end it early.
    const size_t first = commandLine.find('-', AfterProgramPath(commandLine));
    if (first == std::string::npos)
        return STARTUP_EXIT_BAD_COMMAND_LINE;
    const size_t second = commandLine.find('-', first + 1);
    if (second == std::string::npos)
        return STARTUP_EXIT_BAD_COMMAND_LINE;
    const size_t third = commandLine.find('-', second + 1);
    if (third == std::string::npos)
        return STARTUP_EXIT_BAD_COMMAND_LINE;
    const std::string name = commandLine.substr(first + 1, second - first - 1);
    const std::string id = commandLine.substr(second + 1, third - second - 1);
    if (name.size() > kMaxCommandField || id.size() > kMaxCommandField)
        return STARTUP_EXIT_BAD_COMMAND_LINE;
    uint64_t value = 0;
    // An empty id, as in "-map--", fails here too, and so does one above 4294967295.
    if (!ParseDecimal(id, 0xFFFFFFFFu, value) || value == 0)
        return STARTUP_EXIT_NO_PROCESS_ID;
    mappingName = name;
    processId = static_cast<uint32_t>(value);
    return STARTUP_EXIT_NORMAL;
}

bool ParseServerAddress(const std::string& address, std::string& host, int& port)
{
    const size_t slash = address.rfind('/');
    const size_t colon = address.rfind(':');
    // Both marks are the last of their kind, so "a:1/host" fails: its colon stands before the
    // slash.
    if (slash == std::string::npos || colon == std::string::npos || slash > colon)
        return false;
    const std::string hostText = address.substr(slash + 1, colon - slash - 1);
    uint64_t value = 0;
    if (hostText.empty() || hostText.size() > kMaxServerHost ||
        !ParseDecimal(address.substr(colon + 1), 65535, value) || value == 0)
        return false;
    host = hostText;
    port = static_cast<int>(value);
    return true;
}

namespace {

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, with any extension and in any
// letter case, and so do CONIN$ and CONOUT$.
bool IsReservedDeviceName(const std::string& name)
{
    // Only the part before the first dot counts, so "con.txt" is reserved too.
    std::string stem = name.substr(0, name.find('.'));
    for (char& c : stem)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (stem == device)
            return true;
    // The length test lets "COM10" and "COM0" through to the digit test only when they have four
    // characters: "COM10" fails on length, "COM0" on its digit.
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

bool IsSafeAccountName(const std::string& account)
{
    // The platform drops a trailing dot or blank from a file name, so such a name would stand
    // for another one.
    if (account.empty() || account == "." || account.find("..") != std::string::npos || account.back() == '.' ||
        account.back() == ' ' || IsReservedDeviceName(account))
        return false;
    for (size_t i = 0; i < account.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(account[i]);
        if (IsGbkLeadByte(c) && i + 1 < account.size()) {
            ++i;
            continue;
        }
        // The control test must come first: strchr would find a zero byte at the end of its list.
        if (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr)
            return false;
    }
    return true;
}
