#pragma once
// Resource numbers of motionpic.dll.
#define IDS_PROJNAME   100
#define IDB_CMOTIONPIC 102
