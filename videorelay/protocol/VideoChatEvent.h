// Building the relay's events: each starts as a zero-filled record with 1 at 0x00 and its type.
#pragma once

#include <cstdint>
#include <vector>

#include "VideoChatRecords.h"

tagVideoChatEvent MakeEnterRoomEvent(std::uint32_t ownUserId);
tagVideoChatEvent MakeUserInRoomEvent(std::uint32_t userId, std::uint32_t entered);
tagVideoChatEvent MakeCameraStateEvent(std::uint32_t userId, std::uint32_t state);
tagVideoChatEvent MakeAudioLevelEvent(std::uint32_t userId, std::uint32_t level);
// Count as given; the first min(count, 21) ids. A caller sends it only for a count of 1 or more.
tagVideoChatEvent MakeOnlineUsersEvent(std::uint32_t count, const std::uint32_t* ids);

// Fills `record` with a type-1 event: 100 bytes and the pixels, passed as they are when the frame
// is at most 230,400 bytes, scaled to 176 x 144 when it is longer. False, leaving `record`
// empty, unless the header describes a 24-bit picture of positive width and nonzero height
// that `length` bytes really hold.
bool MakeVideoFrameEvent(std::uint32_t userId, const std::uint8_t* pixels, std::uint32_t length,
                         const tagFrameHeader& header, std::vector<std::uint8_t>& record);
