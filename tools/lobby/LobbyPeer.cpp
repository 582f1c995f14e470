/*
 * Plays the lobby's side of the exchange with the messenger, over a named shared block and
 * WM_COPYDATA messages. The constructor makes the receiving window, CreateBlock publishes its
 * handle and the account in the block, and StartMessenger passes the block's name on, so they run
 * in that order. Commands go to the window whose handle stands in the block's friendsWindow field;
 * until that is filled in they return false. Records coming back pass through WindowProcedure to
 * Receive, which stores them for WaitForRecord and tells the listener.
 */
#include "LobbyPeer.h"

#include <cstdio>
#include <cstring>

#include "WinTest.h"

namespace {

const char kWindowClass[] = "StandInLobby";
const char kHostCaption[] = "好友主窗口";

// The block holds window handles as 32 bits. Window handles carry no more than 32 significant bits
// even in a 64-bit process, so the cut loses nothing.
uint32_t HandleField(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

// Sign-extends on the way back, as Windows does for handles shared between 32-bit and 64-bit
// programs: 0xFFFF0012 becomes 0xFFFFFFFFFFFF0012.
HWND FieldHandle(uint32_t field) { return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(field))); }

// Fills the rest of the field with zeros and cuts longer text at size bytes. Text that reaches
// size leaves no terminating zero, so a caller that needs one passes the field's size less one.
void PutText(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

}  // namespace

std::string DescribeLobbyRecord(const tagLobbyRecord& record)
{
    std::string text = std::to_string(record.code) + " " + std::to_string(record.bytes.size()) + " ";
    // Two digits and the terminating zero. A record without bytes gives no hex at all: code 7
    // alone reads "7 0 " with the space at the end.
    char hex[3];
    for (uint8_t byte : record.bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    return text;
}

CLobbyPeer::CLobbyPeer()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &CLobbyPeer::WindowProcedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly when a second peer registers it again
    // Passing this as the last argument is what lets WindowProcedure find the peer again. The
    // window is never shown; it exists to receive messages.
    m_window = ::CreateWindowExA(0, kWindowClass, "lobby", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 windowClass.hInstance, this);
}

CLobbyPeer::~CLobbyPeer()
{
    // The window goes first, while m_records and m_listener still exist, so no record can reach a
    // peer that is half gone.
    if (m_window)
        ::DestroyWindow(m_window);
    if (m_block)
        ::UnmapViewOfFile(m_block);
    if (m_mapping)
        ::CloseHandle(m_mapping);
}

LRESULT CALLBACK CLobbyPeer::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE comes before the window can receive records, so the peer pointer is in place in
    // time. It then goes on to DefWindowProcA, whose result lets the creation continue.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_COPYDATA) {
        auto* peer = reinterpret_cast<CLobbyPeer*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (peer && lParam)
            peer->Receive(reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        // TRUE tells the sender that the record was taken.
        return TRUE;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void CLobbyPeer::Receive(HWND sender, const COPYDATASTRUCT& data)
{
    tagLobbyRecord record;
    record.code = static_cast<uint32_t>(data.dwData);
    record.sender = sender;
    // The sender's memory is valid only while the message is handled, so the bytes are copied. A
    // record without data keeps an empty vector.
    if (data.lpData && data.cbData > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data.lpData);
        record.bytes.assign(bytes, bytes + data.cbData);
    }
    // Stored before the listener runs, so the listener already finds the record in Records(). It
    // gets a reference into the vector, which holds only until the next record is added.
    m_records.push_back(record);
    if (m_listener)
        m_listener(m_records.back());
}

bool CLobbyPeer::CreateBlock(const std::string& mappingName, const tagLobbyAccount& account, size_t size)
{
    // One block per peer, with room for at least one byte of the server address that follows the
    // fixed fields.
    if (m_block || size < kServerAddressOffset + 1)
        return false;
    m_mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size),
                                     mappingName.c_str());
    if (!m_mapping)
        return false;
    m_block = static_cast<LobbyShareBlock*>(::MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, size));
    if (!m_block)
        return false;
    m_blockSize = size;
    m_mappingName = mappingName;
    // Clears friendsWindow as well, so commands are refused until a handle is written there.
    std::memset(m_block, 0, size);
    m_block->lobbyWindow = HandleField(m_window);
    m_block->friendsShown = account.friendsShown ? 1 : 0;
    m_block->userId = account.userId;
    m_block->faceId = account.faceId;
    m_block->experience = account.experience;
    m_block->gender = account.male ? 1 : 0;
    m_block->gameId = account.gameId;
    m_block->roomId = account.roomId;
    m_block->lobbyState = account.lobbyState;
    m_block->seatState = account.seatState;
    PutText(m_block->account, sizeof m_block->account, account.account);
    PutText(m_block->nickname, sizeof m_block->nickname, account.nickname);
    PutText(m_block->password, sizeof m_block->password, account.password);
    // The address takes all the space left: with the default size that is 4096 less
    // kServerAddressOffset bytes.
    PutText(ServerAddressField(), size - kServerAddressOffset, account.serverAddress);
    return true;
}

char* CLobbyPeer::ServerAddressField() const
{
    return m_block ? reinterpret_cast<char*>(m_block) + kServerAddressOffset : nullptr;
}

bool CLobbyPeer::StartMessenger(const std::string& programPath, const std::string& workingFolder,
                                const std::string& commandTail)
{
    // Uses the name kept by CreateBlock. Mapping StandInLobby4321 in process 4321 gives
    // "-StandInLobby4321-4321-".
    const std::string tail =
        commandTail.empty() ? "-" + m_mappingName + "-" + std::to_string(::GetCurrentProcessId()) + "-" : commandTail;
    m_messenger = wintest::Process::StartProgram(programPath, "buddytalk.exe " + tail, workingFolder);
    return m_messenger != nullptr;
}

HWND CLobbyPeer::FriendsWindow() const { return m_block ? FieldHandle(m_block->friendsWindow) : nullptr; }

HWND CLobbyPeer::HostWindow() const
{
    if (!m_messenger)
        return nullptr;
    // #32770 is the Windows class of every dialog, so the caption and the process id are needed to
    // pick out the right window.
    return wintest::FindTopLevel("#32770", kHostCaption, m_messenger->Id());
}

int CLobbyPeer::WaitForRecord(uint32_t code, DWORD timeoutMs, size_t from)
{
    int found = -1;
    // Each try scans again from the given index, so a record that is already there is found at
    // once. To wait for the next one with the same code, pass the returned index plus one.
    wintest::WaitUntil(
        [&] {
            for (size_t i = from; i < m_records.size(); ++i) {
                if (m_records[i].code == code) {
                    found = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool CLobbyPeer::SendCommand(uint32_t code, const void* data, size_t size)
{
    const HWND friends = FriendsWindow();
    if (!friends)
        return false;
    // Sent and not posted, because the data has to stay valid until the receiver is done with it.
    // While this thread is blocked in the send, a record sent back can already arrive in Receive.
    // True means that a window was there, not that it accepted the command.
    COPYDATASTRUCT record{};
    record.dwData = code;
    record.cbData = static_cast<DWORD>(size);
    record.lpData = const_cast<void*>(data);
    ::SendMessageA(friends, WM_COPYDATA, reinterpret_cast<WPARAM>(m_window), reinterpret_cast<LPARAM>(&record));
    return true;
}

bool CLobbyPeer::SendNames(uint32_t code, const std::vector<std::pair<uint16_t, std::string>>& names)
{
    std::vector<NameTableEntry> table(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        std::memset(&table[i], 0, sizeof table[i]);
        table[i].id = names[i].first;
        // The entry is zeroed and the last byte of the name is left out, so a name cut to fit
        // still ends in a zero.
        PutText(table[i].name, sizeof table[i].name - 1, names[i].second);
    }
    return SendCommand(code, table.data(), table.size() * sizeof(NameTableEntry));
}

bool CLobbyPeer::SendAddFriend(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                               int32_t experience, bool male)
{
    AddFriendProposal proposal;
    // Clears padding and the unused ends of the text fields too, since the structure is sent as
    // raw bytes.
    std::memset(&proposal, 0, sizeof proposal);
    proposal.userId = userId;
    proposal.experience = experience;
    proposal.faceId = faceId;
    proposal.gender = male ? 1 : 0;
    PutText(proposal.account, sizeof proposal.account - 1, account);
    PutText(proposal.nickname, sizeof proposal.nickname - 1, nickname);
    return SendCommand(HOSTCMD_ADD_FRIEND, &proposal, sizeof proposal);
}

bool CLobbyPeer::CloseMessenger(WPARAM code)
{
    // The close is posted, so this returns before the messenger has ended; the exit has to be
    // watched through Messenger().
    const HWND host = HostWindow();
    if (!host)
        return false;
    ::PostMessageA(host, WM_CLOSE, code, 0);
    return true;
}

bool CLobbyPeer::ShowFriendsWindow(int x, int y)
{
    const HWND friends = FriendsWindow();
    if (!friends || !m_block)
        return false;
    // The flag is set before the window appears. The zero width and height in the next call are
    // ignored because of SWP_NOSIZE.
    m_block->friendsShown = 1;
    ::SetWindowPos(friends, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return true;
}
