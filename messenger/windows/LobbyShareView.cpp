/*
 * Opens a named file mapping, keeps a size-checked view of it, and passes window handles and the
 * shown flag through that view. Open comes first; after an Unmap, EnsureMapped can map again from
 * the handle that Open kept. While nothing is mapped, the getters answer null or false and the
 * setters do nothing.
 */
#include "LobbyShareView.h"

// Window handles are 32-bit values on every Windows, sign-extended in 64 bits (as LongToHandle).
uint32_t HandleToBlockField(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

HWND BlockFieldToHandle(uint32_t field)
{
    // Going through int32_t extends the sign: field 0x80000001 becomes 0xFFFFFFFF80000001 in a
    // 64-bit process.
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(field)));
}

bool CLobbyShareView::Open(const std::string& mappingName)
{
    // Opening again first drops the earlier view and mapping, so neither handle nor view leaks.
    Close();
    m_mapping = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, mappingName.c_str());
    if (!m_mapping)
        return false;
    if (!EnsureMapped()) {
        Close();
        return false;
    }
    return true;
}

bool CLobbyShareView::EnsureMapped()
{
    if (m_view)
        return true;
    if (!m_mapping)
        return false;
    void* view = ::MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!view)
        return false;
    // The view's size bounds every read: the server address runs to the end of the mapping.
    MEMORY_BASIC_INFORMATION region{};
    if (::VirtualQuery(view, &region, sizeof region) != sizeof region || region.RegionSize < sizeof(LobbyShareBlock)) {
        ::UnmapViewOfFile(view);
        return false;
    }
    // Set only after the size check, so a non-null m_view means the whole fixed block can be read.
    m_view = static_cast<LobbyShareBlock*>(view);
    m_viewSize = region.RegionSize;
    return true;
}

void CLobbyShareView::Unmap()
{
    if (m_view)
        ::UnmapViewOfFile(m_view);
    m_view = nullptr;
    m_viewSize = 0;
}

void CLobbyShareView::Close()
{
    Unmap();
    if (m_mapping)
        ::CloseHandle(m_mapping);
    m_mapping = nullptr;
}

bool CLobbyShareView::ReadProfile(tagLobbyProfile& profile) const
{
    return m_view && ReadLobbyProfile(m_view, m_viewSize, profile);
}

HWND CLobbyShareView::LobbyWindow() const { return m_view ? BlockFieldToHandle(m_view->lobbyWindow) : nullptr; }

void CLobbyShareView::SetFriendsWindow(HWND window)
{
    if (m_view)
        m_view->friendsWindow = HandleToBlockField(window);
}

bool CLobbyShareView::FriendsShown() const { return m_view && m_view->friendsShown != 0; }

void CLobbyShareView::SetFriendsShown(bool shown)
{
    if (m_view)
        m_view->friendsShown = shown ? 1 : 0;
}
