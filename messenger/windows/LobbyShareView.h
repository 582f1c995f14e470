// The lobby's shared block as the messenger maps it: the named file mapping, opened with full
// access for the whole run, and a view of all of it that can be dropped and mapped again. Window
// handles travel in its 4-byte fields and are converted both ways here.
#pragma once
#include <windows.h>

#include <string>

#include "LobbyRecords.h"

uint32_t HandleToBlockField(HWND window);
HWND BlockFieldToHandle(uint32_t field);

class CLobbyShareView
{
public:
    CLobbyShareView() = default;
    ~CLobbyShareView() { Close(); }
    CLobbyShareView(const CLobbyShareView&) = delete;
    CLobbyShareView& operator=(const CLobbyShareView&) = delete;

    bool Open(const std::string& mappingName);
    // Maps the view again when it is not mapped (the mapping stays open).
    bool EnsureMapped();
    void Unmap();
    void Close();
    bool IsMapped() const { return m_view != nullptr; }

    // The block's fixed part, or null when unmapped; the server address follows it.
    LobbyShareBlock* Block() const { return m_view; }
    size_t ViewSize() const { return m_viewSize; }
    bool ReadProfile(tagLobbyProfile& profile) const;

    HWND LobbyWindow() const;
    void SetFriendsWindow(HWND window);
    bool FriendsShown() const;
    void SetFriendsShown(bool shown);

private:
    HANDLE m_mapping = nullptr;
    LobbyShareBlock* m_view = nullptr;
    size_t m_viewSize = 0;
};
