// The class library in one include: application, windows, message maps, dialogs, GDI, menus,
// controls, common dialogs and CImage.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "mfc/afxtypes.h"
#include "mfc/afxstr.h"
#include "mfc/afxobj.h"
#include "mfc/afxmsg.h"
#include "mfc/afxgdi.h"
#include "mfc/afxwnd.h"
#include "mfc/afxmenu.h"
#include "mfc/afxdlg.h"
#include "mfc/afxapp.h"
#include "mfc/afxctl.h"
#include "mfc/afxdlgs.h"
#include "mfc/atlimage.h"
