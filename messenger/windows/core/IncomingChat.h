// What the friends window does with a chat from a contact (kind 2) and a system message (kind 3),
// without its windows: a chat is shown only when the friends or the strangers list holds the
// sender (friends first); a system message goes to the one system conversation; the message
// sound plays for every one of them, shown or not.
#pragma once
#include <ctime>
#include <string>

#include "CharFormat.h"

struct FriendEntry;

// The message sound's WAVE resource.
extern const char kReceiveMessageSound[];
// The account of the system conversation's entry.
extern const char kSystemAccount[];

struct tagIncomingMessage
{
    std::string header;  // the header line with its line break
    std::string text;    // emoticons as their tags, with the closing line break
    tagCharFormat60 format{};
    bool ownFont = false;  // shown in the user's own chat font (system messages)
};

class IIncomingChatView
{
public:
    // The contact in the friends list, else in the strangers list; null when neither holds it.
    virtual FriendEntry* FindFriendOrStranger(const std::string& account) = 0;
    virtual FriendEntry& SystemEntry() = 0;
    // Shows the message in the entry's conversation, which opens minimised when it has none.
    virtual void ShowIncoming(FriendEntry& entry, bool system, const tagIncomingMessage& message) = 0;
    virtual void PlaySound(const char* resourceName) = 0;

protected:
    ~IIncomingChatView() = default;
};

// Kind 2: the body read into header, sender's font and text (a body the reader cannot use leaves
// the text empty and the header and font as zeros).
tagIncomingMessage ReadIncomingChat(const std::string& body);
void HandleIncomingChat(IIncomingChatView& view, const std::string& sender, const std::string& body);
// Kind 3: the sender "系统消息" and the time as the header, the text with a line break added.
void HandleSystemMessage(IIncomingChatView& view, const std::string& sender, const std::string& text,
                         const std::tm& localTime);
