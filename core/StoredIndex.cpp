#include "core/StoredIndex.h"

#include <string>

#include "platform/runtime/Log.h"

namespace game {

int StoredIndex(int value, size_t size, const char* key) {
    if (value >= 0 && static_cast<size_t>(value) < size) {
        return value;
    }
    engine::Log::Warning("SAVE", std::string("stored ") + key + " = " + std::to_string(value) +
                                     " is outside 0.." + std::to_string(size) + "; using 0");
    return 0;
}

}  // namespace game
