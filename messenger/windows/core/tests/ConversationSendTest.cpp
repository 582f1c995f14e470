/*
 * Drives SendChatText with a chat built by Chat(), a sender that keeps what it is handed and
 * answers with a preset flag, and a view that turns its calls into strings. The first test reads
 * the sent body back through ReadChatBody to check header, text and font. The second runs a table
 * of cases and compares the outcome, the view's calls in order and the number of sends. Both fakes
 * are made anew for each case, so no call carries over into the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChatBody.h"
#include "ConversationSend.h"

namespace {

class FakeSender : public IChatSender
{
public:
    // The attempt is recorded before the answer is given, so a refused send still counts as one:
    // the "not taken" case expects a send although takes is false.
    bool SendChat(const std::string& peerAccount, const std::string& body) override
    {
        sent.push_back(peerAccount + " " + body);
        bodies.push_back(body);
        return takes;
    }
    bool takes = true;
    std::vector<std::string> sent;
    std::vector<std::string> bodies;
};

class FakeView : public IConversationView
{
public:
    void ShowQuickPhrases() override { calls.push_back("phrases"); }
    void ShowTooLong() override { calls.push_back("too long"); }
    void ShowSent(const std::string& header, const std::string& text) override
    {
        calls.push_back("sent " + header + "|" + text);
    }
    void ShowNotSent(const std::string& notice) override { calls.push_back("notice " + notice); }
    void ClearInput() override { calls.push_back("clear"); }
    void Close() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

tagOutgoingChat Chat(const std::string& text)
{
    tagOutgoingChat chat;
    chat.peerAccount = "vera";
    chat.ownNickname = "ann";
    // tm_year counts from 1900 and tm_mon from 0, so 110 and 1 give the 2010-02 that kHeader
    // spells out. Change these fields and kHeader together.
    chat.sendTime.tm_year = 110;
    chat.sendTime.tm_mon = 1;
    chat.sendTime.tm_mday = 2;
    chat.sendTime.tm_hour = 13;
    chat.sendTime.tm_min = 15;
    chat.sendTime.tm_sec = 19;
    chat.format.cbSize = 60;
    chat.format.dwMask = CHARFORMAT_BOLD | CHARFORMAT_SIZE;
    chat.format.dwEffects = CHARFORMAT_BOLD;
    chat.format.yHeight = 210;
    std::strcpy(chat.format.szFaceName, "SimSun");
    chat.text = text;
    return chat;
}

const char kHeader[] = "ann  (2010-02-02 13:15:19)\n";

}  // namespace

TEST(ConversationSend, ATextTheSessionTakesIsShownSentAndCleared)
{
    FakeSender sender;
    FakeView view;
    EXPECT_EQ(SendChatText(Chat("hi<005>"), sender, view), SEND_SENT);
    ASSERT_EQ(sender.bodies.size(), 1u);
    EXPECT_EQ(sender.sent[0].substr(0, 5), "vera ");
    char header[256] = {};
    tagCharFormat60 format{};
    // One byte more than the body, filled with 'x', so the zero byte that EXPECT_STREQ stops at
    // has to be written by ReadChatBody.
    std::vector<char> text(sender.bodies[0].size() + 1, 'x');
    std::vector<tagChatBodyPair> pairs;
    ReadChatBody(sender.bodies[0].data(), static_cast<int>(sender.bodies[0].size()), header, sizeof header, format,
                 text.data(), text.size(), pairs);
    EXPECT_STREQ(header, kHeader);
    EXPECT_STREQ(text.data(), "hi<005>\n");
    EXPECT_EQ(format.dwEffects, CHARFORMAT_BOLD);
    EXPECT_STREQ(format.szFaceName, "SimSun");
    // The view gets the text with the newline that sending added, and the input is cleared after
    // the message is shown. The "|" comes from FakeView.
    const std::vector<std::string> expected = {std::string("sent ") + kHeader + "|hi<005>\n", "clear"};
    EXPECT_EQ(view.calls, expected);
}

TEST(ConversationSend, EachCaseDoesOnlyWhatItShould)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool fromKeyboard;
        bool takes;
        bool closeAfterSend;
        SendOutcome outcome;
        std::vector<std::string> calls;
        size_t sends;
    };
    const std::string notice = std::string("notice ") + kNotSentNotice;
    // The limit counts bytes: 512 go out, 513 stop before the sender is called. Too long and not
    // taken both set closeAfterSend, yet neither expects "clear" or "close", so the typed text
    // stays in the open window.
    const Case cases[] = {
        {"empty from the button", "", false, true, false, SEND_QUICK_PHRASES, {"phrases"}, 0},
        {"empty from the keyboard", "", true, true, false, SEND_NOTHING, {}, 0},
        {"512 bytes",
         std::string(512, 'a'),
         false,
         true,
         false,
         SEND_SENT,
         {"sent " + std::string(kHeader) + "|" + std::string(512, 'a') + "\n", "clear"},
         1},
        {"513 bytes", std::string(513, 'a'), true, true, true, SEND_TOO_LONG, {"too long"}, 0},
        {"not taken", "hi", false, false, true, SEND_NOT_TAKEN, {notice}, 1},
        {"close after sending",
         "hi",
         true,
         true,
         true,
         SEND_SENT,
         {"sent " + std::string(kHeader) + "|hi\n", "clear", "close"},
         1},
    };
    for (const Case& c : cases) {
        FakeSender sender;
        sender.takes = c.takes;
        FakeView view;
        tagOutgoingChat chat = Chat(c.text);
        chat.fromKeyboard = c.fromKeyboard;
        chat.closeAfterSend = c.closeAfterSend;
        EXPECT_EQ(SendChatText(chat, sender, view), c.outcome) << c.what;
        EXPECT_EQ(view.calls, c.calls) << c.what;
        EXPECT_EQ(sender.sent.size(), c.sends) << c.what;
    }
}
