// GoogleTest and GoogleMock, force-included into every Winelib test (see cmake/Suite.cmake):
// the Winelib build compiles GoogleTest as a Linux library, so its headers must not see _WIN32.
#pragma once
#include "BeginNativeHeaders.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "EndNativeHeaders.h"
