/*
 * Appends one record per call to exception.txt, and writes nothing if it cannot be opened.
 */
#include "ExceptionLog.h"

#include <cstdio>

void LogException(const char* source, int line)
{
    if (FILE* log = std::fopen("exception.txt", "a")) {
        std::fprintf(log, "\n\nDate=%s  TIME=%s\nFile = %s\n Line = %d", __DATE__, __TIME__, source, line);
        std::fclose(log);
    }
}
