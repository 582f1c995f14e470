#pragma once
// Registration of the type library that a server carries as its TYPELIB resource 1.
#include <windows.h>

#include <string>

HRESULT RegisterModuleTypeLibrary(const std::wstring& modulePath);
HRESULT UnregisterModuleTypeLibrary(const std::wstring& modulePath);
