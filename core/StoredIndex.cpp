/*
 * Turns a saved number into a usable list index and logs each replacement.
 */
#include "core/StoredIndex.h"

#include <string>

#include "platform/runtime/Log.h"

namespace game {

int StoredIndex(int value, size_t size, const char* key, int fallback) {
    const auto fits = [size](int index) { return index >= 0 && static_cast<size_t>(index) < size; };
    if (fits(value)) {
        return value;
    }
    // With size 4 and value 9, fallback 2 is used but fallback 7 becomes 0. An empty list also
    // gives 0, which the caller must not use as an index.
    const int used = fits(fallback) ? fallback : 0;
    const std::string range =
        size == 0 ? std::string("the list is empty") : "is outside 0.." + std::to_string(size - 1);
    engine::Log::Warning("SAVE", std::string("stored ") + key + " = " + std::to_string(value) +
                                     " " + range + "; using " + std::to_string(used));
    return used;
}

}  // namespace game
