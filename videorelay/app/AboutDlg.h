// The about box, opened from the relay window's system menu.
#pragma once

#include "mfc/afxwin.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
