// CVideoChatApp: reads the host's process id from the command line and runs the relay window
// for as long as the host lives.
#pragma once

#include "mfc/afxwin.h"

class CVideoChatApp : public CWinApp
{
public:
    BOOL InitInstance() override;
};

extern CVideoChatApp theApp;
