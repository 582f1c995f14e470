#pragma once
// A control's persisted properties: a version word, then each property's value in map order,
// little-endian. Shared by IPersistStreamInit, IPersistStorage and the data object.
#include <windows.h>
#include <objidl.h>

class CComControlBase;

// One persisted property; a map ends with a row whose name is null. Values are four bytes
// (VT_UI4 or VT_I4).
struct tagPropertyEntry
{
    const wchar_t* name;
    VARTYPE type;
    ULONG (*get)(const CComControlBase& control);
    void (*put)(CComControlBase& control, ULONG value);
};

// The extent's width and height in HIMETRIC, as "_cx" and "_cy".
extern const tagPropertyEntry kExtentWidthProperty;
extern const tagPropertyEntry kExtentHeightProperty;

ULONG PropertyStreamSize(const tagPropertyEntry* map);
HRESULT SaveProperties(IStream* stream, DWORD version, const tagPropertyEntry* map, const CComControlBase& control);
// A stream of a later version than `version` is refused with E_FAIL; so is a short one. Nothing
// changes unless every value was read.
HRESULT LoadProperties(IStream* stream, DWORD version, const tagPropertyEntry* map, CComControlBase& control);
