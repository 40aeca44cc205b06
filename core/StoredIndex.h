#pragma once

#include <cstddef>

namespace game {

// An index read from the preference store, checked against the list it points into. A
// tampered or outdated store can hold anything; outside [0, size) it reads as 0, with one
// log line naming the key, so no reader ever reaches past a list.
int StoredIndex(int value, size_t size, const char* key);

}  // namespace game
