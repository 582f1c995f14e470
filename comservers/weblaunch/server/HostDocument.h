#pragma once
// The URL of the document that hosts an object, found through the object's site.
#include <windows.h>
#include <unknwn.h>

#include <string>

// site is the IObjectWithSite site (the browser's client site). The URL is the one of the
// HTML document that contains the object (its frame's document, not the top-level page).
// Fails when there is no site, no container, no HTML document or no URL.
HRESULT GetHostDocumentUrl(IUnknown* site, std::wstring& url);
