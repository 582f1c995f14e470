#pragma once
// Owning holder for a COM interface pointer.
#include <windows.h>
#include <unknwn.h>

// Holds one reference to an interface; releases it when replaced or destroyed.
template <class T>
class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* pointer) : m_pointer(pointer) { AddRefHeld(); }
    CComPtr(const CComPtr& other) : m_pointer(other.m_pointer) { AddRefHeld(); }
    CComPtr(CComPtr&& other) noexcept : m_pointer(other.m_pointer) { other.m_pointer = nullptr; }
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* pointer)
    {
        if (pointer != m_pointer) {
            T* old = m_pointer;
            m_pointer = pointer;
            AddRefHeld();
            if (old)
                old->Release();
        }
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.m_pointer; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_pointer = other.m_pointer;
            other.m_pointer = nullptr;
        }
        return *this;
    }

    T* operator->() const { return m_pointer; }
    operator T*() const { return m_pointer; }
    T* Get() const { return m_pointer; }

    // For out-parameters: drops the held reference and hands out the slot.
    T** Receive()
    {
        Release();
        return &m_pointer;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Passes the held reference to the caller's out-parameter.
    T* Detach()
    {
        T* pointer = m_pointer;
        m_pointer = nullptr;
        return pointer;
    }
    void Release()
    {
        if (m_pointer) {
            T* old = m_pointer;
            m_pointer = nullptr;
            old->Release();
        }
    }

    template <class Q>
    HRESULT QueryInterface(REFIID iid, CComPtr<Q>& target) const
    {
        if (!m_pointer)
            return E_POINTER;
        return m_pointer->QueryInterface(iid, target.ReceiveVoid());
    }

private:
    void AddRefHeld()
    {
        if (m_pointer)
            m_pointer->AddRef();
    }

    T* m_pointer = nullptr;
};
