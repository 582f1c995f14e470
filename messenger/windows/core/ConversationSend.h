// What a conversation window does with the text the user sends, without the window: an empty
// text opens the quick phrases (not from the keyboard), a text over 512 bytes is refused with a
// box, and any other goes to the session as a chat body. Only a message the session took is shown
// as sent; one it could not take leaves a notice line in the display and the text in the input.
#pragma once
#include <ctime>
#include <string>

#include "CharFormat.h"

class IChatSender
{
public:
    // False when the session could not take the message (not connected, or refused).
    virtual bool SendChat(const std::string& peerAccount, const std::string& body) = 0;

protected:
    ~IChatSender() = default;
};

// What the send needs of the conversation window.
class IConversationView
{
public:
    virtual void ShowQuickPhrases() = 0;
    // The "聊天提示" box; the text stays in the input.
    virtual void ShowTooLong() = 0;
    // The own header line and the text (with its closing line break), in the display and the history.
    virtual void ShowSent(const std::string& header, const std::string& text) = 0;
    // A short notice line in the display alone.
    virtual void ShowNotSent(const std::string& notice) = 0;
    // Empties the input and gives it the focus.
    virtual void ClearInput() = 0;
    // Closes the window as its close button does.
    virtual void Close() = 0;

protected:
    ~IConversationView() = default;
};

struct tagOutgoingChat
{
    std::string peerAccount;
    std::string ownNickname;
    std::tm sendTime{};  // local time
    tagCharFormat60 format{};
    std::string text;             // emoticons as their tags, no closing line break
    bool fromKeyboard = false;    // an empty text then does nothing
    bool closeAfterSend = false;  // CloseWndAfterSendChatInfo
};

enum SendOutcome
{
    SEND_QUICK_PHRASES,
    SEND_NOTHING,
    SEND_TOO_LONG,
    SEND_NOT_TAKEN,
    SEND_SENT,
};

// The notice line of a message the session did not take.
extern const char kNotSentNotice[];

SendOutcome SendChatText(const tagOutgoingChat& chat, IChatSender& sender, IConversationView& view);
