// The messenger's catch-all log: every failure inside a session operation or callback is
// appended to "exception.txt" in the current folder and re-thrown as the integer 1.
#pragma once

void LogException(const char* source, int line);

template <class F>
auto GuardedCall(int line, F&& body) -> decltype(body())
{
    try {
        return body();
    } catch (...) {
        LogException("DararOrivadAriVID", line);
        throw 1;
    }
}
