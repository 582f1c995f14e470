// The COM servers' HRESULT helpers: the one early return, and the boundary that no exception
// crosses (a COM method, an exported entry point, a callback of the system).
#pragma once

#include <windows.h>

#include <new>

// Returns the result of `expression` from the calling function when it failed.
#define RETURN_IF_FAILED(expression)                                                                                   \
    do {                                                                                                               \
        const HRESULT failedResult_ = (expression);                                                                    \
        if (FAILED(failedResult_))                                                                                     \
            return failedResult_;                                                                                      \
    } while (false)

// Runs `body`, which returns an HRESULT, so that no exception leaves it: running out of memory
// answers E_OUTOFMEMORY, any other exception E_UNEXPECTED.
template <class Body>
HRESULT ComBoundary(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
