#pragma once
// PelmoQPPaser: the scriptable launcher object. Apartment-threaded; keeps only its site and its
// safety options between calls.
#include <windows.h>
#include <objsafe.h>

#include "ComObject.h"
#include "ConnectionPointContainerImpl.h"
#include "DispatchImpl.h"
#include "ObjectSafetyImpl.h"
#include "ObjectWithSiteImpl.h"
#include "SupportErrorInfoImpl.h"
#include "weblaunch.h"

class CPelmoQPPaser
    : public CComObjectRoot,
      public IDispatchImpl<CPelmoQPPaser, IPelmoQPPaser, &IID_IPelmoQPPaser>,
      public ISupportErrorInfoImpl<&IID_IPelmoQPPaser>,
      public IConnectionPointContainerEmptyImpl<CPelmoQPPaser>,
      public IObjectWithSiteImpl<CPelmoQPPaser>,
      public IObjectSafetyImpl<CPelmoQPPaser, INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA>
{
public:
    // OpenMIVOGame's results as a page sees them.
    static constexpr LONG kStarted = 0;
    static constexpr LONG kNotInstalled = 1;
    static constexpr LONG kNotStarted = 100;
    static constexpr LONG kNewGameResult = 1000;

    static const tagInterfaceEntry* InterfaceMap();

    STDMETHOD(OpenMIVOGame)(LONG* result) override;
    STDMETHOD(NewGame)(LONG* result) override;

private:
    bool HostPageAllowed() const;
};
