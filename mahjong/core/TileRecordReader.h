#pragma once

// Readers of the server's table records. Each checks the size and every field that is later used
// as a chair, a count or a die, and refuses the record (false, out untouched) when one is out of
// range. Tiles are not checked here: a tile that is not valid is ignored where tiles are counted.

#include "TileRecords.h"

#include <cstddef>
#include <vector>

bool ReadRoundStart(const void* data, size_t size, tagTileRoundStart& out);
bool ReadDraw(const void* data, size_t size, tagTileDraw& out);
bool ReadHand(const void* data, size_t size, tagTileHand& out);
bool ReadFlower(const void* data, size_t size, tagTileFlower& out);
bool ReadActionNotice(const void* data, size_t size, tagTileActionNotice& out);
bool ReadListen(const void* data, size_t size, tagTileListen& out);
bool ReadMelds(const void* data, size_t size, std::vector<tagTileMeldRecord>& out);
bool ReadRoundResult(const void* data, size_t size, tagTileRoundResult& out);
bool ReadSceneFree(const void* data, size_t size);
bool ReadScenePlay(const void* data, size_t size, tagTileScenePlay& out);
