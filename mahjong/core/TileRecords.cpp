/*
 * Converts tile lists to and from their packed form and fills the client's action record, checking
 * no values.
 */
#include "TileRecords.h"

CTileList tagTileListImage::ToList() const
{
    CTileList list;
    // The count is copied unchecked, so a reader must refuse counts above 14 itself.
    list.count = count;
    for (uint32_t i = 0; i < CTileList::kCapacity; ++i)
        list.tiles[i] = CTileCode(tiles[i]);
    return list;
}

tagTileListImage tagTileListImage::FromList(const CTileList& list)
{
    tagTileListImage image = {};
    image.count = list.count;
    for (uint32_t i = 0; i < CTileList::kCapacity; ++i)
        image.tiles[i] = list.tiles[i].Get();
    return image;
}

tagTileAction MakeTileAction(uint16_t code, uint8_t param, uint32_t serial, uint8_t tile)
{
    tagTileAction action = {};
    action.code = code;
    action.param = param;
    action.serial = serial;
    action.tile = tile;
    return action;
}
