// Resource ids of the Windows smoke test.
#pragma once

#define IDD_SMOKE       100
#define IDC_SMOKE_START 1001
#define IDB_SMOKE_STRIP 200
#define IDR_SMOKE_WAVE  300
#define IDR_SMOKE_GIF   301
