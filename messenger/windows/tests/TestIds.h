// Resource ids of the window tests' own templates (beside the program's, from Resource.h).
#pragma once

#define IDD_TEST_SKIN_DIALOG 900
#define IDD_TEST_BUTTONS     901
#define IDC_TEST_HEADER      910
#define IDC_TEST_STRIP       911
#define IDC_TEST_OTHER       912
