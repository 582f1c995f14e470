// The platform's socket library for the messenger's run (WSAStartup / WSACleanup). Kept apart:
// under Winelib the Windows socket header must come before any C library header.
#pragma once

bool StartWindowsSockets();
void StopWindowsSockets();
