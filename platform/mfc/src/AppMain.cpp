// The program entry point of an application built on the library: it runs the one CWinApp
// object that the program defines at namespace scope. Kept in its own object file so a
// program with its own main (the tests) does not pull it in.
#include "mfc/afxapp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int cmdShow)
{
    return AfxWinMain(instance, previous, commandLine, cmdShow);
}
