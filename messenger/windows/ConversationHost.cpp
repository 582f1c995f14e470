/*
 * Opens, finds and destroys the conversation windows and routes incoming messages to them.
 * m_windows owns the windows, while the contact's entry and the window's own Peer copy hold plain
 * pointers, so opening and destroying must keep the entry's pointer in step with the vector. Open
 * reuses the window an entry already points to; every removal of a created window goes through
 * Destroy, which looks the entry up again through the finders.
 */
#include "ConversationHost.h"

#include <algorithm>
#include <cstring>

#include "ConversationRules.h"
#include "DararOrivadAriVID.h"
#include "MIVO_SendDlg.h"
#include "Resource.h"

bool CSessionChat::SendChat(const std::string& peerAccount, const std::string& body)
{
    // The session object is asked anew at each call, here and in the getters below, so a changed
    // nickname or face is seen at once.
    return m_session.SendChat(peerAccount, body);
}
std::string CSessionChat::OwnAccount() const { return m_session.account; }
std::string CSessionChat::OwnNickname() const { return m_session.nickname; }
int32_t CSessionChat::OwnFaceId() const { return m_session.faceId; }
std::string CSessionChat::OwnGenderText() const { return m_session.genderText; }

CConversationHost::CConversationHost(tagConversationContext& context, CWnd& friendsWindow)
    : m_context(context), m_friendsWindow(friendsWindow)
{}

// Closing calls the conversation finder, so the finder and the entries it returns must still be
// usable at this point.
CConversationHost::~CConversationHost() { CloseAll(); }

void CConversationHost::SetFinders(ContactFinder contacts, ConversationFinder conversations)
{
    m_findContact = std::move(contacts);
    m_findConversation = std::move(conversations);
}

CMIVO_SendDlg* CConversationHost::Open(FriendEntry& entry, bool forIncoming, bool system)
{
    if (CMIVO_SendDlg* open = entry.conversation) {
        // An incoming message leaves an existing window as it is, without restoring it or taking
        // the focus.
        if (!forIncoming) {
            if (open->IsIconic())
                open->ShowWindow(SW_RESTORE);
            open->SetForegroundWindow();
            open->InputPane().Input().SetFocus();
        }
        return open;
    }
    auto window = std::make_unique<CMIVO_SendDlg>(m_context, m_friendsWindow.GetSafeHwnd(), &m_friendsWindow);
    CMIVO_SendDlg* conversation = window.get();
    conversation->Peer() = entry;
    // The copy was taken while the entry's pointer was still null, so the copy needs its own. All
    // links are set before Create because creation already runs the dialog's initialisation.
    conversation->Peer().conversation = conversation;
    conversation->SetSystem(system);
    entry.conversation = conversation;
    m_windows.push_back(std::move(window));
    if (!conversation->Create(IDD_CONVERSATION, &m_friendsWindow)) {
        // Undoes the two steps above, so that the entry does not point to a window object that is
        // gone.
        entry.conversation = nullptr;
        m_windows.pop_back();
        return nullptr;
    }
    if (forIncoming) {
        conversation->SetOpenedMinimised(true);
        // Shown minimised without activation, so the user's typing elsewhere is not interrupted.
        conversation->ShowWindow(SW_SHOWMINNOACTIVE);
    } else {
        conversation->ShowWindow(SW_SHOW);
        conversation->InputPane().Input().SetFocus();
    }
    return conversation;
}

// The system entry belongs to this host and is checked first; the others are found through the
// finder, which may not be set.
FriendEntry* CConversationHost::EntryOf(const CMIVO_SendDlg* conversation)
{
    if (m_systemEntry.conversation == conversation)
        return &m_systemEntry;
    return m_findConversation ? m_findConversation(conversation) : nullptr;
}

void CConversationHost::Close(HWND conversation)
{
    for (const auto& window : m_windows)
        if (window->GetSafeHwnd() == conversation) {
            Destroy(window.get());
            // Destroy erases from the vector being walked, so the loop must not go on after it.
            return;
        }
}

void CConversationHost::Destroy(CMIVO_SendDlg* conversation)
{
    // The pointer is only compared, so one that is no longer owned is simply ignored.
    const auto owned =
        std::find_if(m_windows.begin(), m_windows.end(),
                     [&](const std::unique_ptr<CMIVO_SendDlg>& window) { return window.get() == conversation; });
    if (owned == m_windows.end())
        return;
    if (FriendEntry* entry = EntryOf(conversation))
        entry->conversation = nullptr;
    // The window leaves the entry and the vector before it is destroyed, so code that runs during
    // the destruction no longer finds it here. The object itself lives until DestroyWindow has
    // returned.
    std::unique_ptr<CMIVO_SendDlg> window = std::move(*owned);
    m_windows.erase(owned);
    if (window->GetSafeHwnd())
        window->DestroyWindow();
}

void CConversationHost::ApplyFontToAll()
{
    for (const auto& window : m_windows)
        if (window->GetSafeHwnd() && !window->IsSystem())
            window->ApplyInputFont();
}

void CConversationHost::CloseAll()
{
    // Each Destroy removes one window from the vector, which ends the loop.
    while (!m_windows.empty())
        Destroy(m_windows.back().get());
}

void CConversationHost::ShowHistory(FriendEntry& entry)
{
    // Opened as if for an incoming message, so the conversation does not come to the front with
    // its history.
    if (CMIVO_SendDlg* conversation = Open(entry, true))
        conversation->ShowHistory();
}

void CConversationHost::HistoryDeleted(FriendEntry& entry)
{
    if (entry.conversation)
        entry.conversation->ClearHistory();
}

std::string CConversationHost::HistoryFileOf(const std::string& account) const
{
    std::string path;
    // The path stays empty when none can be formed for the account, and callers must expect that.
    HistoryFilePath(m_context.programFolder, m_context.session.OwnAccount(), account, path);
    return path;
}

FriendEntry* CConversationHost::FindFriendOrStranger(const std::string& account)
{
    return m_findContact ? m_findContact(account) : nullptr;
}

void CConversationHost::ShowIncoming(FriendEntry& entry, bool system, const tagIncomingMessage& message)
{
    CMIVO_SendDlg* conversation = Open(entry, true, system);
    if (!conversation)
        return;
    // A message marked ownFont takes the current chat font; others bring their own format, copied
    // byte for byte and then widened to CHARFORMAT2A.
    if (message.ownFont) {
        conversation->AppendIncoming(message.header, message.text, m_context.inputFormat2);
        return;
    }
    CHARFORMATA narrow{};
    static_assert(sizeof narrow == sizeof message.format, "the chat body's 60-byte format");
    std::memcpy(&narrow, &message.format, sizeof narrow);
    CHARFORMAT2A shown{};
    CSendEditDlg::ToCharFormat2(shown, narrow);
    conversation->AppendIncoming(message.header, message.text, shown);
}

void CConversationHost::PlaySound(const char* resourceName)
{
    if (m_playSound)
        m_playSound(resourceName);
}
