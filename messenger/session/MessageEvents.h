// Turns an incoming message stanza into the event the windows see, or into nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "SdkEvent.h"

namespace gloox {
class JID;
}

// subtype is a value of XmppValueTable (kMessageChat ...). Chat and headline count only from
// accounts of the server host, system messages only from the bare server host.
std::unique_ptr<SdkEvent> MessageEvent(int32_t subtype, const gloox::JID& from, const std::string& body,
                                       const std::string& serverHost);
