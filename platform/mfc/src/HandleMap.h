// Handle-to-object maps shared by the wrappers: permanent entries are the objects that attached
// a handle; temporary entries are wrappers made by FromHandle for handles nobody attached.
#pragma once
#include <memory>
#include <mutex>
#include <unordered_map>

template <class Handle, class Object>
class CHandleMap
{
public:
    using ClearFn = void (*)(Object*);
    explicit CHandleMap(ClearFn clear) : m_clear(clear) {}

    Object* LookupPermanent(Handle handle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_permanent.find(handle);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent object, else a temporary made by make(handle).
    template <class Make>
    Object* FromHandle(Handle handle, Make make)
    {
        if (!handle)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_permanent.find(handle);
        if (it != m_permanent.end())
            return it->second;
        auto temp = m_temporary.find(handle);
        if (temp != m_temporary.end())
            return temp->second.get();
        std::unique_ptr<Object> object = make(handle);
        Object* raw = object.get();
        m_temporary.emplace(handle, std::move(object));
        return raw;
    }

    // With replace, the handle's latest owner wins (GDI objects and menus: a stock or system
    // object may be held by several wrappers). Without it, false when another object already
    // holds the handle (a window has one owner). A temporary wrapper of the handle stays until
    // the temporaries are freed, so a pointer to it stays valid until then.
    bool SetPermanent(Handle handle, Object* object, bool replace)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_permanent.find(handle);
        if (it != m_permanent.end() && it->second != object && !replace)
            return false;
        m_permanent[handle] = object;
        return true;
    }

    void RemovePermanent(Handle handle, Object* object)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_permanent.find(handle);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }

    void DeleteTemporaries()
    {
        std::unordered_map<Handle, std::unique_ptr<Object>> doomed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            doomed.swap(m_temporary);
        }
        for (auto& entry : doomed)
            m_clear(entry.second.get());
    }

private:
    ClearFn m_clear;
    std::mutex m_mutex;
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};
