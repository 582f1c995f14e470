#pragma once
// Resource IDs of weblaunch.dll (the type library is TYPELIB 1).
#define IDS_PROJNAME 100
