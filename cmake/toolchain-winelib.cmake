# 64-bit Winelib: Win32 source compiled to ELF, loaded by wine64, able to link native libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER winegcc)
set(CMAKE_CXX_COMPILER wineg++)
set(CMAKE_RC_COMPILER wrc)
set(CMAKE_EXECUTABLE_SUFFIX .exe)
set(SUITE_WINELIB ON)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
