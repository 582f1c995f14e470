// What the program tests do to another process's windows: its controls read through its own
// memory (VirtualAllocEx), the real mouse and keyboard through the system's input queue, and the
// rows of a bitmap menu.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "WinTest.h"

// A block of the other process's memory for the messages that take a pointer.
class CRemoteBlock
{
public:
    CRemoteBlock(HWND window, size_t size) : m_size(size)
    {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (m_process)
            m_address = ::VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~CRemoteBlock()
    {
        if (m_address)
            ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        if (m_process)
            ::CloseHandle(m_process);
    }
    CRemoteBlock(const CRemoteBlock&) = delete;
    CRemoteBlock& operator=(const CRemoteBlock&) = delete;

    bool Write(const void* data, size_t size, size_t offset = 0)
    {
        SIZE_T written = 0;
        return m_address && ::WriteProcessMemory(m_process, At(offset), data, size, &written) && written == size;
    }
    bool Read(void* data, size_t size, size_t offset = 0) const
    {
        SIZE_T read = 0;
        return m_address && ::ReadProcessMemory(m_process, At(offset), data, size, &read) && read == size;
    }
    char* At(size_t offset) const { return static_cast<char*>(m_address) + offset; }
    LPARAM Param(size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }

private:
    HANDLE m_process = nullptr;
    void* m_address = nullptr;
    size_t m_size;
};

// A rectangle that a control of the other process fills in (its left names the part asked for).
inline RECT RemoteRect(HWND window, UINT message, WPARAM wParam, LONG part = 0)
{
    RECT rect{part, 0, 0, 0};
    CRemoteBlock block(window, sizeof rect);
    if (!block.Write(&rect, sizeof rect))
        return RECT{};
    ::SendMessageA(window, message, wParam, block.Param());
    block.Read(&rect, sizeof rect);
    return rect;
}

inline POINT Middle(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// The screen middle of a list view's item.
inline POINT ListItemPoint(HWND list, int item)
{
    RECT rect = RemoteRect(list, LVM_GETITEMRECT, item, LVIR_BOUNDS);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return Middle(rect);
}

// ---- the real input ----

inline void SendMouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

inline void RealClick(POINT screen, bool right = false)
{
    wintest::MovePointer(screen.x, screen.y);
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    wintest::PumpMessages(20);
}

inline void RealKey(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    wintest::PumpMessages(20);
}

// The menu toolbar's row of a command, -1 when the menu has no such row.
inline int MenuRow(HWND menu, UINT command)
{
    const HWND toolbar = ::FindWindowExA(menu, nullptr, TOOLBARCLASSNAMEA, nullptr);
    return static_cast<int>(::SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0));
}

inline POINT MenuRowPoint(HWND menu, UINT command)
{
    const HWND toolbar = ::FindWindowExA(menu, nullptr, TOOLBARCLASSNAMEA, nullptr);
    RECT rect = RemoteRect(toolbar, TB_GETITEMRECT, MenuRow(menu, command));
    ::MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return Middle(rect);
}
