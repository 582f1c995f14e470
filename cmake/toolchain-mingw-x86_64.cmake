# The same as 64-bit PE binaries, for tests on a host that runs no 32-bit code.
set(SUITE_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
