// The program's one application object.
#include "TileTableApp.h"

CTileTableApp theApp;
