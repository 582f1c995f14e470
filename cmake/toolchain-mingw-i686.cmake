# 32-bit PE binaries: what players run.
set(SUITE_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
