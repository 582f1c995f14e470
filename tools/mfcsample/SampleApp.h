// The sample program's application: it runs the sample dialog as its main window.
#pragma once
#include "mfc/afxwin.h"

class CSampleApp : public CWinApp
{
public:
    CSampleApp();
    BOOL InitInstance() override;
};
