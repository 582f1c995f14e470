#pragma once

// The 24 quick-chat phrases, in the order the quick-chat combo box shows them (GBK at run time).

#include <cstddef>

constexpr size_t kTileQuickPhraseCount = 24;
extern const char* const kTileQuickPhrases[kTileQuickPhraseCount];
