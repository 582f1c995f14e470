// A program that only leaves a trace: each run appends one line to "<its own path>.ran".
// Tests start it through the launcher and count the lines.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH + 8];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    std::strcat(path, ".ran");
    FILE* marker = std::fopen(path, "a");
    if (!marker)
        return 1;
    std::fputs("ran\n", marker);
    std::fclose(marker);
    return 0;
}
