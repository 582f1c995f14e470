// Include before a native Linux library's headers in the Winelib build (GoogleTest, gloox).
// wineg++ defines _WIN32 and friends, but those libraries were built for Linux: their headers
// must see the same macros their build saw, or class layouts differ. Pair with EndNativeHeaders.h.
#if defined(__WINE__)
#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("__WIN32")
#pragma push_macro("__WIN32__")
#pragma push_macro("_WIN64")
#pragma push_macro("WIN64")
#pragma push_macro("__WIN64")
#pragma push_macro("__WIN64__")
#pragma push_macro("__WINNT")
#pragma push_macro("__WINNT__")
#undef _WIN32
#undef WIN32
#undef __WIN32
#undef __WIN32__
#undef _WIN64
#undef WIN64
#undef __WIN64
#undef __WIN64__
#undef __WINNT
#undef __WINNT__
#endif
