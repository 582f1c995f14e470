// The folder of the running program: its module path cut at the last backslash.
#pragma once

#include <string>

std::string ProgramFolder();
