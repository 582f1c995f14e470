/*
 * Starts and stops Winsock, requesting version 1.1.
 */
#include <winsock2.h>

#include "WinSockets.h"

bool StartWindowsSockets()
{
    WSADATA data;
    return ::WSAStartup(MAKEWORD(1, 1), &data) == 0;
}

// Call once for each successful start, since Winsock counts them.
void StopWindowsSockets() { ::WSACleanup(); }
