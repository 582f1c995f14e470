/*
 * Starts the relay process, finds its window and exchanges WM_COPYDATA records with it. Create has
 * to come before StartRelay, because the host's window is the sender named in every command, and
 * commands can be sent only once StartRelay has found the relay's window. Script lines reach
 * RunLine either directly or as copy-data messages from another process. Events take the way from
 * WindowProc through OnCopyData to RecordEvent, which checks their layout and writes one log line
 * for each.
 */
#include "VideoHost.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "VideoChatRecords.h"
#include "VideoHostControl.h"

namespace {

const DWORD kFindRelayMs = 10000;

// Appends to `bytes` and fails on an odd number of digits. An empty string succeeds and adds
// nothing.
bool ParseHexBytes(const std::string& hex, std::vector<std::uint8_t>& bytes)
{
    if (hex.size() % 2)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = hex.substr(i, 2);
        const unsigned long value = std::strtoul(pair.c_str(), &end, 16);
        // strtoul stops at the first character that is not a hex digit: "0A" is read to its end
        // and gives 10, while "0G" leaves `end` on the G and fails.
        if (*end)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

std::uint32_t Read32(const std::uint8_t* bytes, std::size_t offset)
{
    std::uint32_t value;
    // Copying the bytes avoids a read through a pointer that may not be aligned for 32 bits.
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// True when every byte the event's type does not fill is zero.
bool UnfilledBytesAreZero(const std::uint8_t* bytes, std::uint16_t type, std::uint32_t count)
{
    // One flag for each byte of the fixed record. Each event type marks the ranges it may fill,
    // and a nonzero byte outside them fails the check.
    bool mayBeSet[100] = {};
    auto allow = [&](std::size_t from, std::size_t size) {
        for (std::size_t i = from; i < from + size && i < 100; ++i)
            mayBeSet[i] = true;
    };
    allow(0x00, 4);
    switch (type) {
    case VCHAT_EVENT_VIDEO_FRAME:
        allow(0x04, 4);
        // 0x38 is 56, and 56 + 44 = 100, so this range runs to the end of the record.
        allow(0x38, 44);
        break;
    case VCHAT_EVENT_AUDIO_LEVEL:
        allow(0x04, 4);
        allow(0x10, 4);
        allow(0x30, 4);
        break;
    case VCHAT_EVENT_ENTER_RESULT:
    case VCHAT_EVENT_USER_IN_ROOM:
        allow(0x04, 4);
        allow(0x30, 4);
        break;
    case VCHAT_EVENT_ONLINE_USERS:
        allow(0x08, 4);
        // The count comes from the record, so it is capped: 21 ids of 4 bytes from offset 16 end
        // exactly at byte 100.
        allow(0x10, 4 * (count < 21 ? count : 21));
        break;
    case VCHAT_EVENT_CAMERA_STATE:
        allow(0x04, 4);
        allow(0x10, 4);
        break;
    default:
        // A type not listed here fails, so its log line says zero=bad.
        return false;
    }
    for (std::size_t i = 0; i < 100; ++i) {
        if (!mayBeSet[i] && bytes[i])
            return false;
    }
    // The record has to begin with the bytes 1 and 0, which is a little-endian 16-bit 1.
    return bytes[0] == 1 && bytes[1] == 0;
}

// The stand-in SDK's test pattern has one green value per source row: a faithful copy or
// nearest-neighbour scaling keeps every output row uniform in green.
bool RowsUniform(const std::uint8_t* pixels, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        // Rows are taken as packed, width * 3 bytes each with no padding. Green is the middle byte
        // of a pixel, so the check works for RGB and BGR order alike.
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 3;
        for (int x = 1; x < width; ++x) {
            if (row[x * 3 + 1] != row[1])
                return false;
        }
    }
    return true;
}

}  // namespace

// Times in the event log count from here. With an empty path, or when the file cannot be opened,
// m_eventLog stays null and Log does nothing.
CVideoHost::CVideoHost(std::string relayPath, std::string eventLogPath) : m_relayPath(std::move(relayPath))
{
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_started);
    if (!eventLogPath.empty())
        m_eventLog = std::fopen(eventLogPath.c_str(), "w");
}

// Closing the handles does not end the relay; it runs on if it is still alive.
CVideoHost::~CVideoHost()
{
    if (m_relay.hProcess)
        CloseHandle(m_relay.hProcess);
    if (m_relay.hThread)
        CloseHandle(m_relay.hThread);
    if (m_eventLog)
        std::fclose(m_eventLog);
}

void CVideoHost::Log(const std::string& line)
{
    if (!m_eventLog)
        return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const double ms =
        1000.0 * static_cast<double>(now.QuadPart - m_started.QuadPart) / static_cast<double>(m_frequency.QuadPart);
    // The time goes in after the first word: "relay pid=7" is written as "relay 12.345 pid=7". A
    // line of one word gets an empty rest.
    std::fprintf(m_eventLog, "%s %.3f %s\n", line.substr(0, line.find(' ')).c_str(), ms,
                 line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1).c_str());
    // Flushed line by line, so another process can read the log while the host runs and nothing is
    // left in the buffer when the host ends abruptly.
    std::fflush(m_eventLog);
}

bool CVideoHost::Create()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = VIDEOHOST_WINDOW_CLASS;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&windowClass);
    // `this` travels to WindowProc in the creation data. The window is created without WS_VISIBLE
    // and not shown here; it serves to send and receive messages.
    m_window = CreateWindowExA(0, VIDEOHOST_WINDOW_CLASS, VIDEOHOST_WINDOW_CAPTION, WS_OVERLAPPEDWINDOW, 0, 0, 240, 120,
                               nullptr, nullptr, windowClass.hInstance, this);
    return m_window != nullptr;
}

bool CVideoHost::StartRelay()
{
    // The whole command line is our process id, as the relay expects it.
    std::string commandLine = std::to_string(GetCurrentProcessId());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // With the program's path passed separately, the command line can hold the process id alone,
    // with no program name before it.
    if (!CreateProcessA(m_relayPath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_relay)) {
        Log("error could-not-start " + m_relayPath);
        return false;
    }
    m_relayWindow = FindRelayWindow(kFindRelayMs);
    std::ostringstream line;
    line << "relay pid=" << m_relay.dwProcessId << " window=" << (m_relayWindow ? "found" : "missing");
    Log(line.str());
    return m_relayWindow != nullptr;
}

namespace {

struct RelaySearch
{
    DWORD processId;
    HWND found;
};

// EnumWindows calls this for one top-level window after another until it returns FALSE. Owner and
// caption must both match, so a window with the same caption in another process is not taken.
BOOL CALLBACK MatchRelayWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<RelaySearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char caption[32] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (owner == search->processId && std::strcmp(caption, "camroom") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND CVideoHost::FindRelayWindow(DWORD timeoutMs)
{
    RelaySearch search{m_relay.dwProcessId, nullptr};
    const DWORD start = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    while (GetTickCount() - start < timeoutMs) {
        EnumWindows(MatchRelayWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        // This wait is also the pause between two searches, and it ends the search early when the
        // relay has exited.
        if (WaitForSingleObject(m_relay.hProcess, 20) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// Blocks until the relay has handled the record, so `data` need only live for the call. True means
// that the record was sent; the relay's answer is not looked at. Events that the relay sends
// meanwhile can enter WindowProc before this returns.
bool CVideoHost::SendToRelay(unsigned long kind, const void* data, DWORD size)
{
    if (!m_relayWindow)
        return false;
    COPYDATASTRUCT copy{};
    copy.dwData = kind;
    copy.cbData = size;
    copy.lpData = const_cast<void*>(data);
    SendMessageA(m_relayWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(m_window), reinterpret_cast<LPARAM>(&copy));
    return true;
}

// The first word picks the command. A missing or unreadable required argument returns false before
// anything is sent, and words left over at the end of the line are ignored.
bool CVideoHost::RunLine(const std::string& line)
{
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb))
        return false;
    if (verb == "start") {
        tagVideoChatLinkCommand command{};
        std::string password, server;
        unsigned long userId = 0, port = 0, enable = 0, base = 0;
        if (!(words >> userId >> password >> server >> port >> enable >> base))
            return false;
        // A word read from the stream cannot be empty, so "-" stands for an empty password.
        if (password == "-")
            password.clear();
        command.subCommand = VCHAT_LINK_START;
        command.userId = userId;
        command.port = port;
        command.enable = static_cast<std::uint8_t>(enable);
        command.roomBase = static_cast<std::uint16_t>(base);
        // The record starts out zeroed and the copy leaves its last byte alone, so a password that
        // is too long is cut but still ends in a zero.
        std::strncpy(command.password, password.c_str(), sizeof command.password - 1);
        // The server name follows the fixed record directly. The extra byte is its closing zero: a
        // name of 9 characters makes a message of sizeof command + 10 bytes.
        std::vector<std::uint8_t> bytes(sizeof command + server.size() + 1, 0);
        std::memcpy(bytes.data(), &command, sizeof command);
        std::memcpy(bytes.data() + sizeof command, server.c_str(), server.size());
        return SendToRelay(VCHAT_CMD_LINK, bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    if (verb == "stop" || verb == "leave") {
        tagVideoChatLinkCommand command{};
        command.subCommand = verb == "stop" ? VCHAT_LINK_STOP : VCHAT_LINK_LEAVE_ROOM;
        unsigned long room = 0;
        // Only "leave" takes a room; for "stop" the room number stays 0.
        if (verb == "leave" && !(words >> room))
            return false;
        command.roomNumber = static_cast<std::uint16_t>(room);
        return SendToRelay(VCHAT_CMD_LINK, &command, sizeof command);
    }
    if (verb == "enter" || verb == "camera" || verb == "mic") {
        tagVideoChatEvent command{};
        command.one = 1;
        if (verb == "enter") {
            unsigned long room = 0;
            if (!(words >> room))
                return false;
            std::string window;
            command.type = VCHAT_ROOM_ENTER;
            command.roomNumber = room;
            // Window handles have 32 significant bits even on 64-bit Windows, so narrowing this
            // one loses nothing.
            command.body.fields.window = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(m_window));
            if (words >> window)
                command.body.fields.window = static_cast<std::uint32_t>(std::strtoul(window.c_str(), nullptr, 16));
        } else {
            long userId = 0;
            unsigned long open = 0;
            if (!(words >> userId >> open))
                return false;
            command.type = verb == "camera" ? VCHAT_ROOM_CAMERA : VCHAT_ROOM_MICROPHONE;
            // A user id of -1 becomes 0xFFFFFFFF in the record.
            command.userId = static_cast<std::uint32_t>(userId);
            command.body.fields.flag = open;
        }
        return SendToRelay(VCHAT_CMD_ROOM, &command, sizeof command);
    }
    if (verb == "raw") {
        unsigned long kind = 0;
        std::string hex;
        std::vector<std::uint8_t> bytes;
        if (!(words >> kind))
            return false;
        // The bytes may be left out. `hex` then stays empty and a record with a null pointer and
        // size 0 is sent.
        words >> hex;
        if (!ParseHexBytes(hex, bytes))
            return false;
        return SendToRelay(kind, bytes.empty() ? nullptr : bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    if (verb == "null") {
        unsigned long kind = 0;
        if (!(words >> kind))
            return false;
        return SendToRelay(kind, nullptr, 100);
    }
    if (verb == "wait") {
        unsigned long ms = 0;
        if (!(words >> ms))
            return false;
        const DWORD start = GetTickCount();
        MSG message;
        while (GetTickCount() - start < ms) {
            // Wakes for a message or after 10 ms, so the deadline is checked even when nothing
            // arrives. The pumping lets relay events be recorded during the wait; with 0 ms the
            // loop does not run at all.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        return true;
    }
    if (verb == "exit") {
        // Logged first because nothing after ExitProcess runs, the destructor included. A process
        // that sent this line as a message gets no answer from RunLine.
        Log("exit");
        // Ends at once, the way a host that goes away would.
        ExitProcess(0);
    }
    return false;
}

void CVideoHost::RecordEvent(const std::uint8_t* bytes, DWORD size)
{
    std::ostringstream line;
    // A record shorter than the fixed part is logged with its size alone, as its fields cannot be
    // read.
    if (!bytes || size < kVideoChatEventSize) {
        line << "event short size=" << size;
        Log(line.str());
        return;
    }
    tagVideoChatEvent event;
    std::memcpy(&event, bytes, sizeof event);
    const tagFrameHeader& header = event.body.fields.header;
    // The user id is printed as signed, so 0xFFFFFFFF appears as -1.
    line << "event type=" << event.type << " user=" << static_cast<std::int32_t>(event.userId)
         << " count=" << event.userCount << " value=" << event.body.fields.value << " flag=" << event.body.fields.flag
         << " width=" << header.biWidth << " height=" << header.biHeight << " length=" << event.body.fields.frameLength
         << " size=" << size << " zero=" << (UnfilledBytesAreZero(bytes, event.type, event.userCount) ? "ok" : "bad");
    if (event.type == VCHAT_EVENT_VIDEO_FRAME) {
        // A negative height marks a top-down bitmap, so -240 means 240 rows. Widening before the
        // negation keeps the smallest 32-bit value from overflowing.
        const std::int64_t rows = header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
        // A frame of 320 by 240 needs 320 * 3 * 240 = 230400 bytes.
        const std::int64_t needed = static_cast<std::int64_t>(header.biWidth) * 3 * rows;
        // The pixels lie behind the fixed record and are read only if the stated length covers all
        // rows and, added to the fixed part, equals the size received.
        const bool fits = header.biWidth > 0 && needed <= event.body.fields.frameLength &&
                          kVideoChatEventSize + event.body.fields.frameLength == size;
        line << " rows="
             << (fits && RowsUniform(bytes + kVideoChatEventSize, header.biWidth, static_cast<int>(rows)) ? "ok"
                                                                                                          : "bad");
    } else {
        line << " rows=-";
    }
    if (event.type == VCHAT_EVENT_ONLINE_USERS) {
        line << " ids=";
        // Stops at the record's capacity even if the count claims more; ids 5 and 9 are written as
        // "5,9".
        for (std::uint32_t i = 0; i < event.userCount && i < kMaxEventUserIds; ++i)
            line << (i ? "," : "") << Read32(bytes, 0x10 + 4 * i);
    }
    Log(line.str());
}

LRESULT CVideoHost::OnCopyData(HWND from, const COPYDATASTRUCT& data)
{
    switch (data.dwData) {
    case VCHAT_EVENT:
        // An event from another window is reported as an error but still recorded below.
        if (from != m_relayWindow)
            Log("error event-from-unknown-window");
        RecordEvent(static_cast<const std::uint8_t*>(data.lpData), data.cbData);
        return 0;
    case VIDEOHOST_LINE: {
        // The length comes from cbData because the text has no closing zero. A null pointer gives
        // an empty line, which RunLine turns down, so the answer is 0.
        const std::string line(static_cast<const char*>(data.lpData), data.lpData ? data.cbData : 0);
        // Logged before it runs, so the command stands ahead of the events it causes.
        Log("command " + line);
        return RunLine(line) ? 1 : 0;
    }
    case VIDEOHOST_RELAY_PID:
        return static_cast<LRESULT>(m_relay.dwProcessId);
    default:
        return 0;
    }
}

LRESULT CVideoHost::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_DESTROY:
        // Ends the loop in Run, which then returns this 0 as the exit code.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(m_window, message, wParam, lParam);
    }
}

LRESULT CALLBACK CVideoHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE brings the pointer given to CreateWindowExA, and it is stored with the window
    // for later messages.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* host = reinterpret_cast<CVideoHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // During creation m_window is still null, and OnMessage would hand that null to
    // DefWindowProcA. Such messages therefore go to the default handler with the real handle.
    if (!host || !host->m_window)
        return DefWindowProcA(window, message, wParam, lParam);
    return host->OnMessage(message, wParam, lParam);
}

int CVideoHost::Run()
{
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
