// The stand-in lobby's window: every record the messenger sends and every command sent, in a
// list and in the log file; buttons for the lobby's commands; and the script, run step by step
// from a timer so the window keeps answering the messenger meanwhile.
#pragma once
#include <vector>

#include "mfc/afxwin.h"

#include "LobbyOptions.h"
#include "LobbyPeer.h"
#include "LobbyScript.h"

class CLobbyDlg : public CDialog
{
public:
    CLobbyDlg(const tagLobbyOptions& options, std::vector<tagLobbyStep> script);
    ~CLobbyDlg() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT id);
    afx_msg void OnRooms();
    afx_msg void OnGames();
    afx_msg void OnProfile();
    afx_msg void OnState();
    afx_msg void OnAdd();
    afx_msg void OnShow();
    afx_msg void OnCloseMessenger();
    DECLARE_MESSAGE_MAP()

private:
    void Log(const std::string& line);
    // Runs script steps until one has to wait; false when the script is done.
    void RunScript();
    bool RunStep(const tagLobbyStep& step);
    void SendNames(uint32_t code, const std::vector<std::string>& entries);

    tagLobbyOptions m_options;
    std::vector<tagLobbyStep> m_script;
    size_t m_nextStep = 0;
    size_t m_waitFrom = 0;
    DWORD m_stepStarted = 0;
    bool m_messengerEnded = false;
    CLobbyPeer m_peer;
    CListBox m_list;
    HANDLE m_log = INVALID_HANDLE_VALUE;
};
