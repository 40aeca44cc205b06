#pragma once

#include <cstddef>

namespace game {

// An index read from the preference store, checked against the list it points into. A
// tampered or outdated store can hold anything; outside [0, size) it reads as `fallback`
// (the key's default; 0 when the list has no such entry either), with one log line naming
// the key, so no reader ever reaches past a list.
int StoredIndex(int value, size_t size, const char* key, int fallback = 0);

}  // namespace game
