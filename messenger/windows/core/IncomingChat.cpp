/*
 * Turns incoming chats and system messages into one message form and hands it to the view, then
 * plays the sound. Chats are unpacked from a packed body, whereas system messages are assembled
 * here.
 */
#include "IncomingChat.h"

#include <vector>

#include "ChatBody.h"
#include "FriendEntry.h"

const char kReceiveMessageSound[] = "RECEIVE_MSG";
const char kSystemAccount[] = "pelmo_system_info";

tagIncomingMessage ReadIncomingChat(const std::string& body)
{
    tagIncomingMessage message;
    char header[256] = {};
    // The extra byte leaves room for a terminator, and the zero fill makes an unwritten buffer
    // read as empty text.
    std::vector<char> text(body.size() + 1, '\0');
    std::vector<tagChatBodyPair> pairs;
    ReadChatBody(body.data(), static_cast<int>(body.size()), header, sizeof header, message.format, text.data(),
                 text.size(), pairs);
    message.header = header;
    message.text = text.data();
    return message;
}

void HandleIncomingChat(IIncomingChatView& view, const std::string& sender, const std::string& body)
{
    // The body is read only for a known sender.
    if (FriendEntry* entry = view.FindFriendOrStranger(sender))
        view.ShowIncoming(*entry, false, ReadIncomingChat(body));
    view.PlaySound(kReceiveMessageSound);
}

void HandleSystemMessage(IIncomingChatView& view, const std::string& sender, const std::string& text,
                         const std::tm& localTime)
{
    tagIncomingMessage message;
    message.header = ChatHeaderLine(sender, localTime);
    message.text = text + "\n";
    message.ownFont = true;
    FriendEntry& entry = view.SystemEntry();
    // The entry is a reference into the view, so the account is set before it is shown.
    entry.account = kSystemAccount;
    view.ShowIncoming(entry, true, message);
    view.PlaySound(kReceiveMessageSound);
}
