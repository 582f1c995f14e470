// Resource ids of the sample game.
#pragma once

#define IDB_SAMPLE_BACKDROP 200
#define IDB_SAMPLE_START    201
#define IDC_SAMPLE_START    300
