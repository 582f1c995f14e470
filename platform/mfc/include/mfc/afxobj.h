// CObject and the run-time class records: a class that declares DECLARE_DYNAMIC carries a
// CRuntimeClass naming it and its base, and DECLARE_DYNCREATE adds a factory.
#pragma once
#include <windows.h>

class CObject;

// An opaque iteration position (collections, the selected items of a list control).
struct __POSITION
{};
typedef __POSITION* POSITION;

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // The record of a class by name, among the classes that have been linked in and registered.
    static const CRuntimeClass* FromName(LPCSTR className);
};

// Registers a record for FromName; the IMPLEMENT_ macros create one per class.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(const CRuntimeClass* record);
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* record) const;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* _GetBaseClass() { return nullptr; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static const CRuntimeClass class##class_name;                                                                      \
    static const CRuntimeClass* _GetBaseClass();                                                                       \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class, factory)                                                    \
    const CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class); }                             \
    const CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name), 0xFFFF, factory,  \
                                                         &class_name::_GetBaseClass};                                  \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                                          \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class) AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class)                                                                    \
    CObject* class_name::CreateObject() { return new class_name; }                                                     \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class, &class_name::CreateObject)

// A checked downcast: nullptr when the object is not of that class.
#define DYNAMIC_DOWNCAST(class_name, object)                                                                           \
    (((object) && (object)->IsKindOf(RUNTIME_CLASS(class_name))) ? static_cast<class_name*>(object) : nullptr)
#define STATIC_DOWNCAST(class_name, object) static_cast<class_name*>(object)
