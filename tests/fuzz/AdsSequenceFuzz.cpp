// Fuzz target: the remote "AdsSequence" text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/AdsSequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::AdsSequence s = game::AdsSequence::Parse(text);
    // What the sequencer relies on: at most 32 parts used, and each used part read back.
    if (s.values.size() > static_cast<size_t>(game::AdsSequence::UsedParts) ||
        s.parts.size() != s.values.size() || s.totalParts < s.values.size()) {
        __builtin_trap();
    }
    for (size_t j = 0; j < s.values.size(); ++j) {
        if (s.orders[j / 4][j % 4] != s.values[j]) {
            __builtin_trap();
        }
    }
    return 0;
}
