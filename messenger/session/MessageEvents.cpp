/*
 * Sorts a message by subtype and sender into a chat, game notice or system event. Everything else
 * gives null, so the caller has to test the result. A sender without a username is a host, and
 * only the server's own host may speak as the system.
 */
#include "MessageEvents.h"

#include "BeginNativeHeaders.h"
#include <gloox/jid.h>
#include "EndNativeHeaders.h"

#include "ContactAddress.h"
#include "PackedFields.h"
#include "TextConversion.h"
#include "XmppValueTable.h"

namespace {

std::unique_ptr<SdkEvent> SystemMessage(const gloox::JID& from, const std::string& body, const std::string& serverHost)
{
    if (body.empty() || !IsServerHost(from, serverHost))
        return nullptr;
    // Up to a first zero, as the platform's conversion of a terminated text reads it.
    return std::make_unique<SdkSystemMessageEvent>(Utf8ToAnsi(body.c_str()));
}

}  // namespace

std::unique_ptr<SdkEvent> MessageEvent(int32_t subtype, const gloox::JID& from, const std::string& body,
                                       const std::string& serverHost)
{
    switch (subtype) {
    case kMessageChat:
        if (body.empty())
            return nullptr;
        // Tested before the account check, so that the server's chat messages become system
        // messages instead of being dropped.
        if (from.username().empty())
            return SystemMessage(from, body, serverHost);
        if (!IsServerAccount(from, serverHost))
            return nullptr;
        return std::make_unique<SdkChatEvent>(from.username(), body);
    case kMessageHeadline: {
        if (!IsServerAccount(from, serverHost))
            return nullptr;
        auto notice = std::make_unique<SdkGameNoticeEvent>();
        // A body that breaks off partway drops the whole event, including the fields already
        // filled.
        if (!UnpackGameNotice(body, notice->inviterNickname, notice->userId, notice->seatHint, notice->gameId,
                              notice->roomId))
            return nullptr;
        notice->account = from.username();
        return notice;
    }
    case kMessageNormal:
        if (!from.username().empty())
            return nullptr;
        return SystemMessage(from, body, serverHost);
    default:
        return nullptr;
    }
}
