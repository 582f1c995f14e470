// The order in which handlers ran, as the window tests record and compare it.
#pragma once

#include <string>
#include <vector>

using Log = std::vector<std::string>;

// "a,b,c": one text to compare, so a failure shows the whole order.
inline std::string Join(const Log& log)
{
    std::string text;
    for (const std::string& entry : log)
        text += (text.empty() ? "" : ",") + entry;
    return text;
}
