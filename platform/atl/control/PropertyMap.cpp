/*
 * Turns a control's property map into a stream of four-byte words and back. A table ending in a
 * null name drives the three public functions, so size, save and load walk the rows in the same
 * order. Loading reads every word into a list before it calls the first setter.
 */
#include "PropertyMap.h"

#include <vector>

#include "ComResult.h"
#include "ControlBase.h"

namespace {

ULONG ExtentWidth(const CComControlBase& control) { return static_cast<ULONG>(control.Extent().cx); }
void PutExtentWidth(CComControlBase& control, ULONG value)
{
    // Reads the whole extent and changes one side, so the width and height setters can run in
    // either order.
    SIZEL extent = control.Extent();
    extent.cx = static_cast<LONG>(value);
    control.SetExtentHiMetric(extent);
}
ULONG ExtentHeight(const CComControlBase& control) { return static_cast<ULONG>(control.Extent().cy); }
void PutExtentHeight(CComControlBase& control, ULONG value)
{
    SIZEL extent = control.Extent();
    extent.cy = static_cast<LONG>(value);
    control.SetExtentHiMetric(extent);
}

HRESULT WriteWord(IStream* stream, ULONG value)
{
    // Shifting out the bytes fixes their order whatever the machine: 0x00010203 is stored as 03 02
    // 01 00.
    BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                     static_cast<BYTE>(value >> 24)};
    ULONG written = 0;
    RETURN_IF_FAILED(stream->Write(bytes, sizeof(bytes), &written));
    // A short write can come back with a success code, so the count is checked too.
    return written == sizeof(bytes) ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT ReadWord(IStream* stream, ULONG& value)
{
    BYTE bytes[4] = {};
    ULONG read = 0;
    RETURN_IF_FAILED(stream->Read(bytes, sizeof(bytes), &read));
    if (read != sizeof(bytes))
        return E_FAIL;
    value = bytes[0] | (ULONG(bytes[1]) << 8) | (ULONG(bytes[2]) << 16) | (ULONG(bytes[3]) << 24);
    return S_OK;
}

}  // namespace

const tagPropertyEntry kExtentWidthProperty = {L"_cx", VT_UI4, ExtentWidth, PutExtentWidth};
const tagPropertyEntry kExtentHeightProperty = {L"_cy", VT_UI4, ExtentHeight, PutExtentHeight};

ULONG PropertyStreamSize(const tagPropertyEntry* map)
{
    // Four bytes for the version plus four per row: a map of just _cx and _cy gives 12.
    ULONG size = sizeof(DWORD);
    for (const tagPropertyEntry* entry = map; entry->name; ++entry)
        size += sizeof(ULONG);
    return size;
}

HRESULT SaveProperties(IStream* stream, DWORD version, const tagPropertyEntry* map, const CComControlBase& control)
{
    if (!stream)
        return E_POINTER;
    HRESULT hr = WriteWord(stream, version);
    for (const tagPropertyEntry* entry = map; SUCCEEDED(hr) && entry->name; ++entry)
        hr = WriteWord(stream, entry->get(control));
    return hr;
}

HRESULT LoadProperties(IStream* stream, DWORD version, const tagPropertyEntry* map, CComControlBase& control)
{
    if (!stream)
        return E_POINTER;
    return ComBoundary([&] {
        ULONG streamVersion = 0;
        RETURN_IF_FAILED(ReadWord(stream, streamVersion));
        // Versions up to the current one pass and are read row by row with the same map.
        if (streamVersion > version)
            return E_FAIL;
        std::vector<ULONG> values;
        for (const tagPropertyEntry* entry = map; entry->name; ++entry) {
            ULONG value = 0;
            RETURN_IF_FAILED(ReadWord(stream, value));
            values.push_back(value);
        }
        size_t index = 0;
        for (const tagPropertyEntry* entry = map; entry->name; ++entry)
            entry->put(control, values[index++]);
        return S_OK;
    });
}
