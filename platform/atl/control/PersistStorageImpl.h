/*
 * Loads and saves the control's mapped properties through a stream inside the container's storage.
 * Load and Save open that stream for one call and keep no reference to the storage, which is why
 * HandsOffStorage has nothing to release. The owner's modified flag is cleared by InitNew, by a
 * successful Load and by SaveCompleted.
 */
#pragma once
// IPersistStorage: the property stream kept as the storage's "Contents" stream.
#include <windows.h>
#include <objidl.h>

#include "ComPtr.h"
#include "ComResult.h"
#include "PropertyMap.h"

template <class T>
class IPersistStorageImpl : public IPersistStorage
{
public:
    STDMETHOD(GetClassID)(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = T::ClassId();
        return S_OK;
    }
    STDMETHOD(IsDirty)() override { return Owner().IsModified() ? S_OK : S_FALSE; }
    STDMETHOD(InitNew)(IStorage* storage) override
    {
        if (!storage)
            return E_POINTER;
        Owner().SetModified(false);
        return S_OK;
    }
    STDMETHOD(Load)(IStorage* storage) override
    {
        if (!storage)
            return E_POINTER;
        CComPtr<IStream> stream;
        RETURN_IF_FAILED(
            storage->OpenStream(kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Receive()));
        const HRESULT hr = LoadProperties(stream, T::kStreamVersion, T::PropertyMap(), Owner());
        if (SUCCEEDED(hr))
            Owner().SetModified(false);
        return hr;
    }
    STDMETHOD(Save)(IStorage* storage, BOOL) override
    {
        if (!storage)
            return E_POINTER;
        CComPtr<IStream> stream;
        // STGM_CREATE replaces a stream left by an earlier save.
        RETURN_IF_FAILED(storage->CreateStream(kStreamName, STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0,
                                               stream.Receive()));
        // The modified flag stays set here: the container confirms the save through SaveCompleted,
        // so a save it abandons leaves the control dirty.
        return SaveProperties(stream, T::kStreamVersion, T::PropertyMap(), Owner());
    }
    STDMETHOD(SaveCompleted)(IStorage*) override
    {
        Owner().SetModified(false);
        return S_OK;
    }
    STDMETHOD(HandsOffStorage)() override { return S_OK; }

private:
    static constexpr const wchar_t* kStreamName = L"Contents";
    T& Owner() { return *static_cast<T*>(this); }
};
