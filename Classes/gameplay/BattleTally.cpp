// Storage of the kill counters (see BattleTally.h).
#include "BattleTally.h"

std::array<long, BattleTally::kKindCount> BattleTally::s_kills{};
