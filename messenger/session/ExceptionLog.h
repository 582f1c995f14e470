// The messenger's catch-all log: every failure inside a guarded call is appended to
// "exception.txt" in the current folder under the name of its source, and re-thrown as the
// integer 1. The session's own operations and callbacks log as "DararOrivadAriVID".
#pragma once

void LogException(const char* source, int line);

template <class F>
auto GuardedCallFrom(const char* source, int line, F&& body) -> decltype(body())
{
    try {
        return body();
    } catch (...) {
        LogException(source, line);
        throw 1;
    }
}

template <class F>
auto GuardedCall(int line, F&& body) -> decltype(body())
{
    return GuardedCallFrom("DararOrivadAriVID", line, static_cast<F&&>(body));
}
