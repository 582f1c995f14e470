#pragma once
// ISpecifyPropertyPages for a control without property pages: an empty list.
#include <windows.h>
#include <ocidl.h>

template <class T>
class ISpecifyPropertyPagesImpl : public ISpecifyPropertyPages
{
public:
    STDMETHOD(GetPages)(CAUUID* pages) override
    {
        if (!pages)
            return E_POINTER;
        pages->cElems = 0;
        pages->pElems = nullptr;
        return S_OK;
    }
};
