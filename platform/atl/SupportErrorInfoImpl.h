#pragma once
// ISupportErrorInfo for the one interface whose methods may set error information.
#include <windows.h>
#include <oaidl.h>

template <const IID* InterfaceId>
class ISupportErrorInfoImpl : public ISupportErrorInfo
{
public:
    STDMETHOD(InterfaceSupportsErrorInfo)(REFIID iid) override
    {
        return IsEqualIID(iid, *InterfaceId) ? S_OK : S_FALSE;
    }
};
