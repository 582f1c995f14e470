// CGameFrameDlg: the frame's main window and the game dialog the clients derive from. It holds
// the game view and, beside it, the players at the table, the chat box, the chat input with
// the quick-chat combo box and the options button. It carries the table link: a table script
// plays the server's side (commands, snapshots, players coming and going) and every record the
// client sends, and every sound it plays, goes to the table log.
//
// Hooks are called in this order when the frame starts: OnInitDialog (the client calls the base
// first), OnFrameInit, OnFrameReset (and the view's OnViewReset), OnQuickPhrases, then the
// script's steps in order. Game clocks run on the frame's own timer window, never on the
// dialog's WM_TIMER, which belongs to the client.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "GameTimerSet.h"
#include "TableLog.h"
#include "TableScript.h"
#include "UserData.h"

class CGameFrameView;
class CTableLinkWnd;
class CGameSoundPlayer;

// Control ids of the frame's own windows.
enum : UINT
{
    IDC_FRAME_VIEW = 0x7F01,
    IDC_FRAME_USERS = 0x7F02,
    IDC_FRAME_CHAT = 0x7F03,
    IDC_FRAME_PHRASE = 0x7F04,
    IDC_FRAME_SEND = 0x7F05,
    IDC_FRAME_OPTION = 0x7F06,
};

// One record the client sent, as the table link kept it.
struct tagSentRecord
{
    bool ready = false;  // SendUserReady; else SendData
    WORD sub = 0;
    std::vector<BYTE> bytes;
};

// One line of the chat box as it was written.
struct tagChatLine
{
    std::string text;
    COLORREF colour = 0;
    bool styled = false;
};

class CGameFrameDlg : public CDialog
{
public:
    explicit CGameFrameDlg(CGameFrameView* view);
    ~CGameFrameDlg() override;

    // ---- start-up (the application calls these) ----
    void SetTableScript(const TableScript& script);
    bool OpenTableLog(const std::string& path);
    // Creates the window and runs the start hooks; false (and no window) when they fail.
    bool CreateFrame(CWnd* parent = nullptr);

    // ---- hooks, in this slot order ----
    BOOL OnInitDialog() override;
    virtual bool OnFrameInit() = 0;
    virtual void OnFrameReset() = 0;
    virtual void OnOptionDialog() = 0;
    virtual bool OnClockTick(WORD chair, UINT secondsLeft, UINT id) = 0;
    virtual void OnWatchModeChange(UINT chair, UINT watchAllowed, UINT userWatchAllowed) = 0;
    virtual bool OnTableCommand(WORD sub, const void* data, WORD size) = 0;
    virtual bool OnTableSnapshot(BYTE status, bool watcher, const void* data, WORD size) = 0;
    virtual void OnQuickPhrases() {}
    // Base versions: the player list and the view follow the table.
    virtual void OnEventUserEnter(tagUserData* user, WORD chair, bool watcher);
    virtual void OnEventUserLeft(tagUserData* user, WORD chair, bool watcher);
    // A chat text from the table; the base writes it to the chat box.
    virtual void InsertChatMsg(const char* text);

    // ---- operations ----
    bool SendData(WORD sub, const void* data = nullptr, WORD size = 0);
    bool SendUserReady(WORD size, const void* data);
    bool SetGameTimer(WORD chair, UINT id, UINT seconds);
    bool KillGameTimer(UINT id);
    // Plays a WAVE resource once (when sound is on). False only when it cannot be played: the
    // resource is missing or is no valid WAVE; without an audio device nothing sounds and the
    // call succeeds.
    bool PlayGameSound(HINSTANCE instance, LPCSTR name, int reserved = 0);
    // loop nonzero: plays until the frame ends; *handle names it for PauseGameSound.
    bool PlayGameSound(HINSTANCE instance, LPCSTR name, void** handle, int loop);
    bool PauseGameSound(void* handle, bool pause);

    tagUserData* GetUserData(WORD chair);
    tagUserData* GetUserInfo(WORD viewSeat);
    // The own user's record: the player at the own chair, or the own watcher once it is at the
    // table; nullptr otherwise.
    tagUserData* GetMeUserData();
    WORD GetMeChairID() const { return m_ownChair; }
    WORD SwitchViewChairID(WORD chair) const;

    bool IsWatchMode() const { return m_ownWatcher; }
    bool IsWatchAllowed() const { return m_watchAllowed; }
    bool IsUserWatchAllowed() const { return m_userWatchAllowed; }
    bool IsEnableSound() const { return m_soundOn; }
    bool IsRandomSitDown() const { return m_randomSeat; }
    void EnableSound(bool enable);
    void AllowUserWatch(DWORD userId, bool allow);

    // FlashWindow once (invert) when the application's main window, or this dialog without one,
    // is not the foreground window.
    void FlashIfInBackground();

    void InsertSystemString(LPCSTR text);
    void InsertGeneralString(LPCSTR text, COLORREF colour, bool newLine = true);
    void InsertStyledString(LPCSTR text, COLORREF colour, bool newLine = true);

    WORD GetGameGenre() const { return m_genre; }
    void SetGameStatus(BYTE status) { m_gameStatus = status; }
    BYTE GetGameStatus() const { return m_gameStatus; }
    // The view's redraws, for the dialog's handlers (see CGameFrameView).
    void ReDrawGameView(int mode = 2);
    void UpdateGameView(const RECT* rect = nullptr);
    // Nonzero: the side panel stands beside the view; 0: the view takes the whole window.
    void OnSetSplitter(int mode);
    // A notice the view shows over the table until the table changes it (the program started
    // without a table to play, say); empty for none.
    void SetTableNotice(const std::string& text);
    const std::string& TableNotice() const { return m_tableNotice; }

    // The quick-chat combo box (CBS_DROPDOWN; its edit is the chat input).
    CComboBox m_QuickPhrase;
    CRichEditCtrl m_ChatBox;
    CListBox m_UserList;

    // ---- test hooks for in-process tests ----
    bool InjectTableCommand(WORD sub, const void* data, WORD size);
    bool InjectTableSnapshot(BYTE status, const void* data, WORD size);
    void InjectUserEnter(const tagUserData& user, bool watcher);
    void InjectUserLeft(WORD chair);
    void InjectWatchMode(bool watchAllowed);
    // One second of every game clock, as the frame's timer would.
    void TickGameClocks();
    // Stops the automatic second, so a test ticks by hand.
    void SetClockAutoTick(bool automatic);
    const std::vector<tagSentRecord>& SentRecords() const { return m_sent; }
    const std::vector<std::string>& SoundLog() const { return m_sounds; }
    const std::vector<tagChatLine>& ChatLines() const { return m_chat; }
    bool IsGameTimerRunning(UINT id) const { return m_timers.IsRunning(id); }
    std::vector<GameClockTick> RunningGameTimers() const { return m_timers.Running(); }
    // True once every step of the script has run.
    bool IsScriptFinished() const;
    CGameFrameView* GetGameView() const { return m_pView; }

protected:
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSendChat();
    afx_msg void OnOptionButton();
    afx_msg void OnUserSelected();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    friend class CTableLinkWnd;
    void CreateSidePanel();
    std::vector<CWnd*> SidePanel();
    void LayoutWindows(int cx, int cy);
    void RefreshUserList();
    void AppendChat(LPCSTR text, COLORREF colour, bool bold, bool newLine);
    void ShowClockOnView();
    void LogLine(const std::string& line);
    // The table link's steps and the second of the clocks.
    void OnClockSecond();
    void RunScriptSteps();
    bool RunStep(const TableScriptStep& step);  // false: the step waits
    void AddUser(const TableScriptUser& user);
    tagUserData* FindPlayer(WORD chair);
    std::string SoundName(LPCSTR name) const;

    CGameFrameView* m_pView;
    std::unique_ptr<CTableLinkWnd> m_link;
    std::unique_ptr<CGameSoundPlayer> m_soundPlayer;
    CGameTimerSet m_timers;
    CTableLogFile m_log;
    TableScript m_script;
    size_t m_nextStep = 0;
    size_t m_sentAtWait = 0;  // records already seen by earlier waits
    DWORD m_waitStarted = 0;
    bool m_waiting = false;
    bool m_runningSteps = false;
    bool m_started = false;
    bool m_clockAutoTick = true;

    std::vector<std::unique_ptr<tagUserData>> m_players;  // by chair, null for an empty seat
    std::vector<std::unique_ptr<tagUserData>> m_watchers;
    std::vector<tagSentRecord> m_sent;
    std::vector<std::string> m_sounds;
    std::vector<tagChatLine> m_chat;

    WORD m_genre = 1;
    BYTE m_gameStatus = 0;
    WORD m_ownChair = 0;
    bool m_ownWatcher = false;
    DWORD m_ownUserId = 0;  // the own watcher's
    std::string m_tableNotice;
    bool m_watchAllowed = false;
    bool m_userWatchAllowed = true;
    bool m_soundOn = true;
    bool m_randomSeat = false;
    int m_splitter = 1;

    CButton m_SendButton;
    CButton m_OptionButton;
    std::vector<WORD> m_template;
};
