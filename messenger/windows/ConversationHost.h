// CConversationHost: the friends window's conversations. It opens one per contact (and the one
// system conversation), hands each its incoming messages, destroys a conversation when it asks to
// be closed, gives them all a new chat font and, at shut-down, closes them all, each saving its
// history once. It owns every conversation window; a contact's FriendEntry and the window's own
// copy borrow it. UI thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mfc/afxwin.h"

#include "ConversationContext.h"
#include "FriendEntry.h"
#include "IncomingChat.h"

class CDararOrivadAriVID;
class CMIVO_SendDlg;

// The session as a conversation sees it, over the messenger's session object.
class CSessionChat final : public IChatSession
{
public:
    explicit CSessionChat(CDararOrivadAriVID& session) : m_session(session) {}
    bool SendChat(const std::string& peerAccount, const std::string& body) override;
    std::string OwnAccount() const override;
    std::string OwnNickname() const override;
    int32_t OwnFaceId() const override;
    std::string OwnGenderText() const override;

private:
    CDararOrivadAriVID& m_session;
};

class CConversationHost final : public IIncomingChatView
{
public:
    // The contact of the friends list, else of the strangers list; null when neither holds it.
    using ContactFinder = std::function<FriendEntry*(const std::string& account)>;
    // The list entry whose conversation is the window; null when none is.
    using ConversationFinder = std::function<FriendEntry*(const CMIVO_SendDlg* conversation)>;

    CConversationHost(tagConversationContext& context, CWnd& friendsWindow);
    ~CConversationHost();
    void SetFinders(ContactFinder contacts, ConversationFinder conversations);
    void SetSoundPlayer(std::function<void(const char* resourceName)> play) { m_playSound = std::move(play); }

    // The contact's conversation: shown normally and focused when opened from the lists (restored
    // when it is there already), minimised for an incoming message.
    CMIVO_SendDlg* Open(FriendEntry& entry, bool forIncoming, bool system = false);
    // WM_CLOSE_CONVERSATION: destroys the conversation and clears its entry's field.
    void Close(HWND conversation);
    void Destroy(CMIVO_SendDlg* conversation);
    // WM_REFRESH_CONVERSATIONS: every open conversation takes the current chat font.
    void ApplyFontToAll();
    // Shut-down: every conversation goes, each saving its history.
    void CloseAll();
    // The contact's history viewer, its conversation opened minimised when it has none.
    void ShowHistory(FriendEntry& entry);
    // The history file is gone: the open conversation's viewer is emptied too.
    void HistoryDeleted(FriendEntry& entry);
    // "%s\custom\%s\Chatlog\%s.dat"; empty for an account unsafe as a file name.
    std::string HistoryFileOf(const std::string& account) const;

    size_t Count() const { return m_windows.size(); }
    FriendEntry& SystemEntry() override { return m_systemEntry; }

private:
    // IIncomingChatView
    FriendEntry* FindFriendOrStranger(const std::string& account) override;
    void ShowIncoming(FriendEntry& entry, bool system, const tagIncomingMessage& message) override;
    void PlaySound(const char* resourceName) override;

    FriendEntry* EntryOf(const CMIVO_SendDlg* conversation);

    tagConversationContext& m_context;
    CWnd& m_friendsWindow;
    ContactFinder m_findContact;
    ConversationFinder m_findConversation;
    std::function<void(const char*)> m_playSound;
    FriendEntry m_systemEntry;
    std::vector<std::unique_ptr<CMIVO_SendDlg>> m_windows;
};
