/*
 * Takes one message through its checks in order, each failure returning its own outcome before the
 * input is touched. Once the session has taken the body, the view shows the message, clears the
 * input and, if asked, closes last.
 */
#include "ConversationSend.h"

#include "ChatBody.h"
#include "ConversationRules.h"

const char kNotSentNotice[] = "  消息未能发出：与服务器的连接已断开，请稍后再发送。\n";

SendOutcome SendChatText(const tagOutgoingChat& chat, IChatSender& sender, IConversationView& view)
{
    if (chat.text.empty()) {
        if (chat.fromKeyboard)
            return SEND_NOTHING;
        view.ShowQuickPhrases();
        return SEND_QUICK_PHRASES;
    }
    // The limit applies to the typed text, not to the body built from it.
    if (!FitsChatLimit(chat.text)) {
        view.ShowTooLong();
        return SEND_TOO_LONG;
    }
    const std::string body = WriteChatBody(chat.ownNickname, chat.sendTime, chat.format, chat.text);
    if (!sender.SendChat(chat.peerAccount, body)) {
        view.ShowNotSent(kNotSentNotice);
        return SEND_NOT_TAKEN;
    }
    view.ShowSent(ChatHeaderLine(chat.ownNickname, chat.sendTime), chat.text + "\n");
    view.ClearInput();
    if (chat.closeAfterSend)
        view.Close();
    return SEND_SENT;
}
