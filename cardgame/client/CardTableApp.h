#pragma once
// CCardTableApp: the cardhall program on the game frame; its one job is the game dialog.
#include "GameFrame.h"

class CCardTableApp : public CGameFrameApp
{
public:
    CGameFrameDlg* CreateTableDlg() override;
};
