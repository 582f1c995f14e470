/*
 * Holds the one definition of the shared text constants, set before any constructor runs.
 */
#include "SdkEvent.h"

const char* const kGroupFriends = "好友";
const char* const kGroupStrangers = "陌生人";
const char* const kGroupBlacklist = "黑名单";
const char* const kSystemSender = "系统消息";
