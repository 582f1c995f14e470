// CVideoChatDlg: camroom's one window, a tool window kept off-screen. It takes the host's
// commands (WM_COPYDATA), hands every message to the room client's notice dispatcher through
// its bridge, and ends when the host process ends (timer 2, once a second).
#pragma once

#include <string>

#include "AnyChatCore.h"
#include "CopyDataEventSender.h"
#include "VideoChatBridge.h"
#include "mfc/afxwin.h"

class CVideoChatDlg : public CDialog
{
public:
    // `hostProcess` (opened with query rights) is owned by the dialog from here on.
    CVideoChatDlg(HANDLE hostProcess, DWORD hostProcessId, const std::string& programFolder);
    ~CVideoChatDlg() override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
    afx_msg void OnTimer(UINT id);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    DECLARE_MESSAGE_MAP()

private:
    void OnLinkCommand(const COPYDATASTRUCT& data);
    void OnRoomCommand(const COPYDATASTRUCT& data);
    void StopChat();
    void WatchHostProcess();
    void CloseHostProcess();

    HANDLE m_hostProcess;
    HICON m_hIcon;
    // The SDK and the event route come before the bridge, which uses both from construction
    // to destruction.
    CAnyChatCore m_core;
    CCopyDataEventSender m_sender;
    CVideoChatBridge m_bridge;
    CVideoChatBridge* m_pBridge = nullptr;
};
