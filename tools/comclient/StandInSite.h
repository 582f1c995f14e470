#pragma once
// Stand-ins for what a browser hands an embedded object: a client site whose container is the
// HTML document that hosts the object, reporting a given URL.
#include <windows.h>
#include <oleidl.h>

#include <string>

#include "ComPtr.h"

enum class SiteKind
{
    HtmlDocument,    // the container is an HTML document with the given URL
    DocumentNoUrl,   // an HTML document whose get_URL fails
    PlainContainer,  // a container that is no HTML document
    NoContainer,     // GetContainer fails
    NotAClientSite,  // a site object that is no IOleClientSite at all
};

// A new site object (one reference, owned by the returned pointer).
CComPtr<IUnknown> MakeStandInSite(SiteKind kind, const std::wstring& documentUrl = std::wstring());
