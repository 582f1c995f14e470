// Resource ids of the sample dialog program.
#pragma once

#define IDD_SAMPLE        100
#define IDC_SAMPLE_BUTTON 1001
#define IDC_SAMPLE_COMBO  1002
#define IDC_SAMPLE_CLOCK  1003
#define IDC_SAMPLE_CHOICE 1004

#define IDI_SAMPLE 200
