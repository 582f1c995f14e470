/*
 * Builds the event records the relay sends to its host. Each maker starts from a zeroed record,
 * then sets only the fields its event type uses, so the rest stays zero as the layout requires.
 * The small events are returned by value. A video frame goes into a byte vector instead, because
 * its pixels follow the record directly; its picture is checked against the buffer length before a
 * pixel is read.
 */
#include "VideoChatEvent.h"

#include <cstring>

#include "FrameScaler.h"

namespace {

tagVideoChatEvent Blank(std::uint16_t type)
{
    // Clearing the whole record, including both views of the union, keeps stale stack bytes out of
    // what the host receives.
    tagVideoChatEvent event;
    std::memset(&event, 0, sizeof event);
    event.one = 1;
    event.type = type;
    return event;
}

bool HoldsPicture(const tagFrameHeader& header, const std::uint8_t* pixels, std::uint32_t length)
{
    if (!pixels || header.biBitCount != 24 || header.biWidth <= 0 || header.biHeight == 0)
        return false;
    // A negative height marks a top-down picture. Widening before the negation matters because
    // -2147483648 has no positive 32-bit counterpart.
    const std::int64_t rows = header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
    // Rows are counted as width * 3 bytes without padding, the same row length the scaler steps
    // by.
    const std::int64_t needed = static_cast<std::int64_t>(header.biWidth) * 3 * rows;
    return needed <= length;
}

}  // namespace

tagVideoChatEvent MakeEnterRoomEvent(std::uint32_t ownUserId)
{
    tagVideoChatEvent event = Blank(VCHAT_EVENT_ENTER_RESULT);
    event.userId = ownUserId;
    event.body.fields.flag = 1;
    return event;
}

tagVideoChatEvent MakeUserInRoomEvent(std::uint32_t userId, std::uint32_t entered)
{
    tagVideoChatEvent event = Blank(VCHAT_EVENT_USER_IN_ROOM);
    event.userId = userId;
    event.body.fields.flag = entered;
    return event;
}

tagVideoChatEvent MakeCameraStateEvent(std::uint32_t userId, std::uint32_t state)
{
    tagVideoChatEvent event = Blank(VCHAT_EVENT_CAMERA_STATE);
    event.userId = userId;
    event.body.fields.value = state;
    return event;
}

tagVideoChatEvent MakeAudioLevelEvent(std::uint32_t userId, std::uint32_t level)
{
    tagVideoChatEvent event = Blank(VCHAT_EVENT_AUDIO_LEVEL);
    event.userId = userId;
    event.body.fields.value = level;
    event.body.fields.flag = 1;
    return event;
}

tagVideoChatEvent MakeOnlineUsersEvent(std::uint32_t count, const std::uint32_t* ids)
{
    tagVideoChatEvent event = Blank(VCHAT_EVENT_ONLINE_USERS);
    event.userCount = count;
    // Only the copy is capped: for 30 users userCount says 30 while 21 ids follow. With null ids
    // the count is still set and the id slots stay zero.
    const std::uint32_t copied = count < kMaxEventUserIds ? count : kMaxEventUserIds;
    if (ids && copied)
        std::memcpy(event.body.userIds, ids, copied * sizeof(std::uint32_t));
    return event;
}

bool MakeVideoFrameEvent(std::uint32_t userId, const std::uint8_t* pixels, std::uint32_t length,
                         const tagFrameHeader& header, std::vector<std::uint8_t>& record)
{
    // Clearing before the check ensures a refused frame doesn't leave the previous record in a
    // reused vector.
    record.clear();
    if (!HoldsPicture(header, pixels, length))
        return false;
    tagVideoChatEvent event = Blank(VCHAT_EVENT_VIDEO_FRAME);
    event.userId = userId;
    event.body.fields.header = header;
    // The buffer length decides, not the dimensions. A 320 x 240 picture is exactly 230,400 bytes
    // and passes unchanged; 640 x 480 takes 921,600 and is scaled to 76,032.
    const bool scaled = length > kMaxPassedFrameBytes;
    if (scaled) {
        event.body.fields.header.biWidth = kScaledFrameWidth;
        // A top-down source stays top-down.
        event.body.fields.header.biHeight = header.biHeight < 0 ? -kScaledFrameHeight : kScaledFrameHeight;
    }
    const std::uint32_t pixelBytes = scaled ? kScaledFrameBytes : length;
    event.body.fields.frameLength = pixelBytes;
    record.resize(kVideoChatEventSize + pixelBytes);
    std::memcpy(record.data(), &event, sizeof event);
    if (scaled) {
        // The scaler needs a positive row count. It keeps rows in memory order, so the sign stored
        // in the header above still describes the result.
        const int rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        ScaleFrameTo176x144(pixels, header.biWidth, rows, record.data() + kVideoChatEventSize);
    } else {
        std::memcpy(record.data() + kVideoChatEventSize, pixels, pixelBytes);
    }
    return true;
}
