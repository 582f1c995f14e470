#pragma once
// The records the card table server and this client exchange through the game frame.
// All packed and little-endian.
#include "CardMeld.h"
#include <cstddef>
#include <cstdint>

enum : uint16_t
{
    CARD_ACT_CANCEL = 1,
    CARD_ACT_PLAY = 2,
    CARD_ACT_EAT = 4,
    CARD_ACT_BUMP = 8,
    CARD_ACT_HU = 16,
    CARD_ACT_WAI = 32,
    CARD_ACT_LIU = 64,
    CARD_ACT_DRAW = 256,
    CARD_ACT_NO_HU = 512,
};

// Server sub-commands (OnTableCommand) and the client's one command.
enum : uint16_t
{
    CARD_SC_ROUND_START = 100,
    CARD_CS_ACTION = 101,
    CARD_SC_ACTION = 102,
    CARD_SC_REFRESH = 103,
    CARD_SC_MELDS = 104,
    CARD_SC_ROUND_END = 105,
};

// Game status of a snapshot (OnTableSnapshot).
enum : uint8_t
{
    CARD_SCENE_FREE = 0,
    CARD_SCENE_PLAY = 100
};

enum : uint8_t
{
    CARD_CHAIR_COUNT = 3,
    CARD_CHAIR_NONE = 3
};

// The most melds one round can lay down, all chairs together: every meld holds three or four
// of the 80 cards.
constexpr std::size_t CARD_ROUND_MELD_LIMIT = 80 / 3;

#pragma pack(push, 1)

// The wire image of a CCardList; the first four bytes are the sender's object header.
struct tagCardListImage
{
    uint32_t header;
    uint32_t count;
    uint8_t cards[20];
};
static_assert(sizeof(tagCardListImage) == 28, "a card list is 28 bytes on the wire");

// Client to server, sub-command 101.
struct tagCardAction
{
    uint16_t code;
    uint8_t param;
    uint8_t card;
    uint8_t card2;
    uint8_t card3;
    uint32_t serial;
};
static_assert(sizeof(tagCardAction) == 10, "tagCardAction is 10 bytes");

struct tagCardRoundStart
{
    uint8_t wallCount;
    uint8_t unread[4];
    uint32_t dealtCount;
    uint8_t cards[20];
    uint8_t banker;
};
static_assert(sizeof(tagCardRoundStart) == 30, "CARD_SC_ROUND_START is 30 bytes");

struct tagCardServerAction
{
    uint8_t wallCount;
    uint8_t chair;
    uint16_t code;
    uint8_t param;
    uint8_t card;
    uint8_t nextChair;
    uint8_t huCards[2];
    uint32_t serial;
};
static_assert(sizeof(tagCardServerAction) == 13, "CARD_SC_ACTION is 13 bytes");

// One entry of CARD_SC_MELDS.
struct tagCardMeldRecord
{
    uint8_t chair;
    tagCardMeld meld;
};
static_assert(sizeof(tagCardMeldRecord) == 13, "a CARD_SC_MELDS entry is 13 bytes");

struct tagCardRoundResult
{
    uint8_t unread[128];
    uint8_t winner;
    uint8_t huCards[2];
    tagCardListImage winnerHand;  // count 0: nobody won
    uint32_t handTypes;
    uint32_t totalXi;
    uint8_t unread167;
    uint8_t outerLuxury;    // 外豪华, each worth 10
    uint8_t innerLuxury20;  // first 内豪华, each worth 20
    uint8_t innerLuxury30;  // second 内豪华, each worth 30
    int32_t roundCost;      // 本局消耗
    int32_t scores[3];
    int32_t bonusScores[3];  // with the double-experience bonus
};
static_assert(sizeof(tagCardRoundResult) == 199, "tagCardRoundResult is 199 bytes");

// Table settings A, B and C of both snapshots.
struct tagCardTableSettings
{
    uint32_t baseXi;         // A: 底息
    uint32_t settingB;       // kept, not read
    uint32_t bankerBonusXi;  // C: 庄家胡牌增加
};
static_assert(sizeof(tagCardTableSettings) == 12, "three DWORD settings");

struct tagCardSceneFree
{
    uint8_t unread[12];
    tagCardTableSettings settings;
};
static_assert(sizeof(tagCardSceneFree) == 24, "CARD_SCENE_FREE is 24 bytes");

struct tagCardScenePlay
{
    uint8_t unread[8];
    tagCardTableSettings settings;
    uint8_t ownChair;
    uint8_t wallCount;
    uint8_t currentChair;
    uint8_t handCounts[3];
    tagCardListImage ownHand;
    tagCardListImage passed[3];
    tagCardListImage played[3];
    uint8_t drawCounts[3];
    uint8_t forbidden[3][22];
    uint16_t state;
    uint8_t tableCard;
    uint8_t banker;
    uint8_t phase;
};
static_assert(sizeof(tagCardScenePlay) == 296, "CARD_SCENE_PLAY is 296 bytes");

#pragma pack(pop)
