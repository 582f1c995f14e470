// What a conversation window takes from the rest of the messenger: the session it sends through
// and the own user's profile, the settings it reads and writes, the chat font it shows and sends,
// the avatars and the program folder. The friends window fills it from the application's
// objects, a test from its own; every reference outlives the windows.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "mfc/afxwin.h"
#include <richedit.h>

#include "ConversationSend.h"

class CFaceImgMgr;
class CMIVO_SendDlg;
class ISettingsFile;
struct tagMessengerConfig;

// The session as a conversation sees it.
class IChatSession : public IChatSender
{
public:
    virtual std::string OwnAccount() const = 0;
    // The nickname as the lobby last handed it over.
    virtual std::string OwnNickname() const = 0;
    virtual int32_t OwnFaceId() const = 0;
    virtual std::string OwnGenderText() const = 0;

protected:
    ~IChatSession() = default;
};

struct tagConversationContext
{
    IChatSession& session;
    tagMessengerConfig& config;  // SendOnEnter and CloseWndAfterSendChatInfo, shared by every window
    ISettingsFile& configFile;   // config.ini of the account: the font goes to [CHARFORMAT]
    CHARFORMATA& inputFormat;    // the chat font as it travels in every chat body
    CHARFORMAT2A& inputFormat2;  // the same font, as the own text is shown
    CFaceImgMgr& faces;
    std::string programFolder;
    // The contact menu of a conversation's header, at a screen point; the friends window's.
    std::function<void(CMIVO_SendDlg& conversation, CPoint screenPoint)> contactMenu;
};
