// The modal boxes and dialogs the contact commands and the request answers show, and their texts.
// The windows implement them with the skinned message box and the add-friend dialog.
#pragma once
#include <string>

#include "FriendEntry.h"

class IContactPrompts
{
public:
    // A box with OK and cancel; true for OK.
    virtual bool Confirm(const std::string& title, const std::string& text) = 0;
    // A box that only tells; it returns when it is dismissed.
    virtual void Notice(const std::string& title, const std::string& text) = 0;
    // The add-friend dialog for the contact; true, with the request text typed, when the user confirms.
    virtual bool AskFriendRequest(const FriendEntry& contact, std::string& requestText) = 0;

protected:
    ~IContactPrompts() = default;
};

inline constexpr char kFriendLimitTitle[] = "加为好友";
inline constexpr char kFriendLimitText[] = "    你的好友数量已经达到最大值，\r\n不能再加好友！";

// "    你确定要删除好友：%s吗？" and the others, with the contact's nickname in place of %s.
std::string PromptText(const char* format, const std::string& nickname);
