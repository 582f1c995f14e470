/*
 * Converts between the packed records shared with the lobby and the strings and values the
 * messenger works with. Readers copy the raw bytes into a local record first and then take each
 * text through ReadFieldText, which needs no terminator. Builders start from a zeroed record and
 * put text in through WriteFieldText, which leaves a terminator. Nothing is kept between calls.
 */
#include "LobbyRecords.h"

#include <algorithm>
#include <cstring>

std::string ReadFieldText(const char* field, size_t fieldSize)
{
    // Without a zero in the field the whole field is the text: 30 nonzero bytes give a string of
    // 30 characters.
    const void* end = std::memchr(field, 0, fieldSize);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : fieldSize;
    return std::string(field, length);
}

bool FieldIsTerminated(const char* field, size_t fieldSize) { return std::memchr(field, 0, fieldSize) != nullptr; }

void WriteFieldText(char* field, size_t fieldSize, const std::string& text)
{
    // Zeroing first supplies the terminator and keeps stale memory out of the record. A 32-byte
    // field takes at most 31 bytes of text; the cut is by bytes, so it can split a multibyte
    // character.
    std::memset(field, 0, fieldSize);
    if (fieldSize > 0)
        std::memcpy(field, text.data(), std::min(text.size(), fieldSize - 1));
}

bool ReadLobbyProfile(const void* view, size_t viewSize, tagLobbyProfile& profile)
{
    // This check also guards the address length below: viewSize - kServerAddressOffset is unsigned
    // and would wrap for a smaller view.
    if (!view || viewSize < sizeof(LobbyShareBlock))
        return false;
    // One copy first: the lobby owns the block and may write it while the messenger reads.
    LobbyShareBlock block;
    std::memcpy(&block, view, sizeof block);
    profile.account = ReadFieldText(block.account, sizeof block.account);
    // The text alone does not show whether the field ended in a zero, so that is recorded
    // separately.
    profile.accountTerminated = FieldIsTerminated(block.account, sizeof block.account);
    profile.nickname = ReadFieldText(block.nickname, sizeof block.nickname);
    profile.password = ReadFieldText(block.password, sizeof block.password);
    profile.genderText = block.gender != 0 ? "1" : "0";
    profile.userId = block.userId;
    profile.faceId = block.faceId;
    profile.experience = block.experience;
    profile.gameId = block.gameId;
    profile.roomId = block.roomId;
    profile.lobbyState = block.lobbyState;
    profile.seatState = block.seatState;
    const char* address = static_cast<const char*>(view) + kServerAddressOffset;
    // The address has no fixed size; its limit is the rest of the view. A view of exactly 0x264
    // bytes leaves zero bytes and gives an empty address.
    profile.serverAddress = ReadFieldText(address, viewSize - kServerAddressOffset);
    return true;
}

std::vector<LobbyFriendRecord> BuildFriendListReport(const std::vector<tagReportedFriend>& friends)
{
    // Record 0 stays all zero as the start mark, so friend i goes into record i + 1.
    std::vector<LobbyFriendRecord> records(friends.size() + 1);
    std::memset(records.data(), 0, records.size() * sizeof(LobbyFriendRecord));
    for (size_t i = 0; i < friends.size(); ++i) {
        LobbyFriendRecord& record = records[i + 1];
        record.userId = friends[i].userId;
        record.one = 1;
        WriteFieldText(record.account, sizeof record.account, friends[i].account);
    }
    return records;
}

JoinGameRecord MakeJoinGameRecord(int32_t userId, uint16_t gameId, uint16_t roomId)
{
    JoinGameRecord record;
    std::memset(&record, 0, sizeof record);
    record.userId = userId;
    record.gameId = gameId;
    record.roomId = roomId;
    return record;
}

InvitationRecord MakeInvitationRecord(const std::string& inviterNickname, int32_t userId, uint16_t gameId,
                                      uint16_t roomId, int32_t seatHint)
{
    InvitationRecord record;
    std::memset(&record, 0, sizeof record);
    WriteFieldText(record.inviterNickname, sizeof record.inviterNickname, inviterNickname);
    record.userId = userId;
    record.gameId = gameId;
    record.roomId = roomId;
    record.seatHint = seatHint;
    return record;
}

tagFriendProposal ReadAddFriendProposal(const void* data, size_t size)
{
    AddFriendProposal record;
    // Fields beyond the end of a short message stay zero: 12 bytes fill userId, experience and
    // faceId, and leave the gender text "0" and both names empty.
    std::memset(&record, 0, sizeof record);
    if (data)
        std::memcpy(&record, data, std::min(size, sizeof record));
    tagFriendProposal proposal;
    proposal.userId = record.userId;
    proposal.experience = record.experience;
    proposal.faceId = record.faceId;
    proposal.genderText = record.gender != 0 ? "1" : "0";
    proposal.account = ReadFieldText(record.account, sizeof record.account);
    proposal.nickname = ReadFieldText(record.nickname, sizeof record.nickname);
    return proposal;
}

std::vector<NameTableEntry> ReadNameTable(const void* data, size_t size)
{
    std::vector<NameTableEntry> table;
    if (!data)
        return table;
    // The division drops a partial last entry: 70 bytes hold two entries of 34, and the last 2
    // bytes are ignored.
    table.resize(size / sizeof(NameTableEntry));
    if (!table.empty())
        std::memcpy(table.data(), data, table.size() * sizeof(NameTableEntry));
    return table;
}

bool FindTableName(const std::vector<NameTableEntry>& table, uint16_t id, std::string& name)
{
    for (const NameTableEntry& entry : table) {
        // With duplicate ids the earlier entry wins; when none matches, name keeps what the caller
        // had in it.
        if (entry.id == id) {
            name = ReadFieldText(entry.name, sizeof entry.name);
            return true;
        }
    }
    return false;
}
