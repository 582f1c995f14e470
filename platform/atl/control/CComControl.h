#pragma once
// A full control: CComControlBase's state with the standard interface implementations put
// together. A control class derives from CComObjectRoot and CComControl<T>, adds its own
// dispatch interface, and names in T:
//   static const CLSID& ClassId();        kMiscStatus (OLEMISC_*), kViewStatus (VIEWSTATUS_*)
//   static constexpr DWORD kStreamVersion; static const tagPropertyEntry* PropertyMap();
// and lists the interfaces in its InterfaceMap.
#include <windows.h>

#include "AtlModule.h"
#include "ControlBase.h"
#include "DataObjectImpl.h"
#include "OleControlImpl.h"
#include "OleInPlaceActiveObjectImpl.h"
#include "OleInPlaceObjectWindowlessImpl.h"
#include "OleObjectImpl.h"
#include "PersistStorageImpl.h"
#include "PersistStreamInitImpl.h"
#include "QuickActivateImpl.h"
#include "SpecifyPropertyPagesImpl.h"
#include "ViewObjectExImpl.h"

template <class T>
class CComControl : public CComControlBase,
                    public IViewObjectExImpl<T>,
                    public IOleInPlaceObjectWindowlessImpl<T>,
                    public IOleInPlaceActiveObjectImpl<T>,
                    public IOleControlImpl<T>,
                    public IOleObjectImpl<T>,
                    public IPersistStreamInitImpl<T>,
                    public ISpecifyPropertyPagesImpl<T>,
                    public IQuickActivateImpl<T>,
                    public IPersistStorageImpl<T>,
                    public IDataObjectImpl<T>
{
public:
    IOleInPlaceActiveObject* ActiveObjectInterface() override { return static_cast<IOleInPlaceActiveObject*>(this); }
    IDataObject* DataObjectInterface() override { return static_cast<IDataObject*>(this); }
    HINSTANCE ModuleInstance() const override { return static_cast<const T*>(this)->Module().Instance(); }
};
