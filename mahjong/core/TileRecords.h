/*
 * Lays down the wire format shared by both directions of the table link: sub-command numbers,
 * action codes, snapshot statuses and one packed struct for each message that has a fixed layout.
 * A reader can copy received bytes straight into a struct, which works only while packing and byte
 * order match the wire, so static_asserts pin the byte order and the sizes. Values are not checked
 * here; counts, chairs and tiles are whatever the sender wrote. Lists travel as tagTileListImage
 * and become a CTileList through ToList.
 */
#pragma once

// The packed records of the mahjong table link, byte for byte (little-endian, no padding).

#include "TileList.h"
#include "TileMeld.h"

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the table records are little-endian");

// Server to client sub-commands.
enum : uint16_t
{
    TILE_SC_ROUND_START = 100,
    TILE_SC_DRAW = 101,
    TILE_SC_HAND = 102,
    TILE_SC_FLOWER = 103,
    TILE_SC_TURN = 104,
    TILE_SC_ACTION = 106,
    TILE_SC_LISTEN = 108,
    TILE_SC_MELDS = 109,
    TILE_SC_ROUND_END = 110,
};

// Client to server sub-commands.
enum : uint16_t
{
    TILE_CS_ACTION = 105,
    TILE_CS_LISTEN = 107,
};

// Action codes.
enum : uint16_t
{
    TILE_ACT_PASS = 1,
    TILE_ACT_DISCARD = 2,
    TILE_ACT_CHOW = 4,
    TILE_ACT_PUNG = 8,
    TILE_ACT_KONG = 16,
    TILE_ACT_HU = 64,
    TILE_ACT_NONE = 128,
};

// Snapshot game status.
enum : uint8_t
{
    TILE_SCENE_FREE = 0,
    TILE_SCENE_PLAY = 100,
};

constexpr uint8_t kTileWallSize = 144;
// One past the last chair, so it must not be used as an index into the four-element arrays.
constexpr uint8_t kTileNoChair = 4;

#pragma pack(push, 1)

// CTileList as it travels: the first four bytes are the sender's object header and mean nothing.
struct tagTileListImage
{
    uint32_t header;
    // Not limited by the type: 15 fits the field although tiles has 14 slots.
    uint32_t count;
    uint8_t tiles[14];

    CTileList ToList() const;
    static tagTileListImage FromList(const CTileList& list);
};
static_assert(sizeof(tagTileListImage) == 22, "tile list image");

// 2 + 1 + 4 + 1 bytes. Without the packing, serial would move to offset 4 and the size would grow
// to 12.
struct tagTileAction
{
    uint16_t code;
    uint8_t param;
    uint32_t serial;
    uint8_t tile;
};
static_assert(sizeof(tagTileAction) == 8, "tagTileAction");

// One element of TILE_SC_MELDS: the chair that owns the meld, then the meld's nine bytes.
struct tagTileMeldRecord
{
    uint8_t chair;
    tagTileMeld meld;
};
static_assert(sizeof(tagTileMeldRecord) == 10, "meld record");

struct tagTileRoundStart
{
    uint8_t die1;
    uint8_t die2;
    uint8_t reserved[2];
    uint8_t wallLeft;
    tagTileListImage hand;
    uint8_t banker;
    uint8_t roundWind;
};
static_assert(sizeof(tagTileRoundStart) == 29, "TILE_SC_ROUND_START");

struct tagTileDraw
{
    uint8_t wallLeft;
    uint8_t chair;
    uint32_t serial;
    uint8_t tile;
};
static_assert(sizeof(tagTileDraw) == 7, "TILE_SC_DRAW");

struct tagTileHand
{
    uint8_t wallLeft;
    uint8_t chair;
    uint32_t serial;
    tagTileListImage tiles;
};
static_assert(sizeof(tagTileHand) == 28, "TILE_SC_HAND");

struct tagTileFlower
{
    uint8_t chair;
    tagTileListImage flowers;
};
static_assert(sizeof(tagTileFlower) == 23, "TILE_SC_FLOWER");

struct tagTileActionNotice
{
    uint8_t wallLeft;
    uint8_t chair;
    uint16_t code;
    uint8_t param;
    uint8_t tile;
    uint8_t nextChair;  // 4: nobody is to move
    uint32_t serial;
};
static_assert(sizeof(tagTileActionNotice) == 11, "TILE_SC_ACTION");

struct tagTileListen
{
    uint8_t chair;
};
static_assert(sizeof(tagTileListen) == 1, "TILE_SC_LISTEN");

constexpr int kTileFans = 20;

// Both arrays are indexed by fan number; the accessors keep an outside number from reading past
// them.
struct tagTileScoreRecord
{
    uint8_t fanFlags[kTileFans];
    int8_t fanMultipliers[kTileFans];
    uint8_t unread[20];

    // Fan numbers outside 0 to 19 read 0.
    uint8_t FanFlag(int fan) const { return fan >= 0 && fan < kTileFans ? fanFlags[fan] : 0; }
    int8_t FanMultiplier(int fan) const { return fan >= 0 && fan < kTileFans ? fanMultipliers[fan] : 0; }
};
static_assert(sizeof(tagTileScoreRecord) == 60, "scoring record");

// End kinds.
enum : uint8_t
{
    TILE_END_WON = 0,
    TILE_END_DRAWN = 1,
    TILE_END_LEFT = 2,
};

// Arrays of four are indexed by chair. The sizes add up as 6 + 4 * 60 + 4 * 22 + 3 * 16 = 382.
struct tagTileRoundResult
{
    uint8_t endKind;
    uint8_t winningTile;
    uint8_t winner[4];
    tagTileScoreRecord scores[4];
    tagTileListImage hands[4];
    uint32_t unread[4];
    uint32_t baseScore[4];
    int32_t finalScore[4];
};
static_assert(sizeof(tagTileRoundResult) == 382, "TILE_SC_ROUND_END");

struct tagTileSceneFree
{
    uint8_t unread[12];
};
static_assert(sizeof(tagTileSceneFree) == 12, "TILE_SCENE_FREE");

// The number in an unread field's name is its byte offset: 8 + 1 + 4 + 22 + 88 + 88 = 211. These
// fields hold the later ones in place, so changing the length of one shifts everything after it.
struct tagTileScenePlay
{
    uint8_t unread0[8];
    uint8_t wallLeft;
    uint8_t handCount[4];
    tagTileListImage hand;
    tagTileListImage flowers[4];
    tagTileListImage discards[4];
    uint8_t unread211[88];
    uint8_t turnCount[4];
    uint8_t unread303[480];
    // One tile for the whole table, unlike the per-chair arrays around it.
    uint8_t drawnTile;
    uint8_t roundWind;
    uint8_t listening[4];
    uint8_t pendingState;
    uint8_t lastTile;
    uint8_t currentSeat;
    uint8_t banker;
    uint32_t serial;
    uint8_t die1;
    uint8_t die2;
    uint8_t unread799[2];
    uint8_t phase;
};
static_assert(sizeof(tagTileScenePlay) == 802, "TILE_SCENE_PLAY");

#pragma pack(pop)

// Fills the client's action record; the serial is the last one the server sent.
tagTileAction MakeTileAction(uint16_t code, uint8_t param, uint32_t serial, uint8_t tile);
