// Everything of the game frame in one include.
#pragma once

#include "GameFrameApp.h"
#include "GameFrameDlg.h"
#include "GameFrameView.h"
#include "GameOptionDlg.h"
#include "UserData.h"
