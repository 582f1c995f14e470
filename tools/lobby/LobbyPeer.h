// The lobby's side of buddytalk, as the stand-in lobby and the messenger's program tests play it:
// the shared block created and filled, a window that receives every copy-data record, the
// messenger started with the mapping name and this process's id, and the lobby's commands sent
// to the friends window. The records are those of a real 32-bit lobby (32-bit window handles in
// the block), so this 64-bit build speaks exactly as one. UI thread only; it pumps while waiting.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LobbyRecords.h"

namespace wintest {
class Process;
}

struct tagLobbyAccount
{
    std::string account;
    std::string password;
    std::string nickname;
    int32_t userId = 0;
    int32_t faceId = 0;
    int32_t experience = 0;
    bool male = true;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    int32_t lobbyState = 0;
    int32_t seatState = 0;
    std::string serverAddress;  // "x/host:port"
    bool friendsShown = false;
};

struct tagLobbyRecord
{
    uint32_t code = 0;
    std::vector<uint8_t> bytes;
    HWND sender = nullptr;
};

// "3001 4 00000000": the code, the size and the bytes in hex.
std::string DescribeLobbyRecord(const tagLobbyRecord& record);

class CLobbyPeer
{
public:
    CLobbyPeer();
    ~CLobbyPeer();
    CLobbyPeer(const CLobbyPeer&) = delete;
    CLobbyPeer& operator=(const CLobbyPeer&) = delete;

    // Creates the named mapping of `size` bytes and fills it; the lobby window goes in as well.
    bool CreateBlock(const std::string& mappingName, const tagLobbyAccount& account, size_t size = 4096);
    LobbyShareBlock* Block() const { return m_block; }
    char* ServerAddressField() const;
    const std::string& MappingName() const { return m_mappingName; }

    // Starts the messenger (its NAME.exe.so) as "buddytalk.exe -<mapping>-<this process id>-", or
    // with the command-line tail given.
    bool StartMessenger(const std::string& programPath, const std::string& workingFolder,
                        const std::string& commandTail = "");
    wintest::Process* Messenger() const { return m_messenger.get(); }

    HWND Window() const { return m_window; }
    HWND FriendsWindow() const;
    // The hidden host window of the started messenger.
    HWND HostWindow() const;

    const std::vector<tagLobbyRecord>& Records() const { return m_records; }
    // Pumps until a record with the code arrived at index `from` or later; its index, or -1.
    int WaitForRecord(uint32_t code, DWORD timeoutMs, size_t from = 0);
    void OnRecord(std::function<void(const tagLobbyRecord&)> listener) { m_listener = std::move(listener); }

    // The lobby's commands, each a copy-data message to the friends window; false when there is none.
    bool SendCommand(uint32_t code, const void* data, size_t size);
    bool SendNames(uint32_t code, const std::vector<std::pair<uint16_t, std::string>>& names);
    bool SendAddFriend(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                       int32_t experience, bool male);
    // WM_CLOSE to the host window with the code as wParam (55 ends the messenger).
    bool CloseMessenger(WPARAM code = HOST_CLOSE_CODE);
    // Marks the friends window shown and places it on screen at (x, y), keeping its size.
    bool ShowFriendsWindow(int x, int y);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Receive(HWND sender, const COPYDATASTRUCT& data);

    HWND m_window = nullptr;
    HANDLE m_mapping = nullptr;
    LobbyShareBlock* m_block = nullptr;
    size_t m_blockSize = 0;
    std::string m_mappingName;
    std::unique_ptr<wintest::Process> m_messenger;
    std::vector<tagLobbyRecord> m_records;
    std::function<void(const tagLobbyRecord&)> m_listener;
};
