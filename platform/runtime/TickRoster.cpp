#include "platform/runtime/TickRoster.h"

namespace engine {

void TickRoster::Add() {
    if (slots_ % 64 == 0) {
        inPlay_.push_back(0);
        for (std::vector<uint64_t>& wants : wants_) {
            wants.push_back(0);
        }
    }
    Set(inPlay_, slots_, false);
    for (std::vector<uint64_t>& wants : wants_) {
        Set(wants, slots_, true);
    }
    ++slots_;
}

void TickRoster::SetInPlay(size_t slot, bool inPlay) {
    Set(inPlay_, slot, inPlay);
}

void TickRoster::Drop(Tick tick, size_t slot) {
    Set(wants_[tick], slot, false);
}

void TickRoster::Move(size_t from, size_t to) {
    Set(inPlay_, to, Test(inPlay_, from));
    for (std::vector<uint64_t>& wants : wants_) {
        Set(wants, to, Test(wants, from));
    }
}

void TickRoster::Truncate(size_t slots) {
    slots_ = slots;
    const size_t words = (slots_ + 63) / 64;
    inPlay_.resize(words);
    for (std::vector<uint64_t>& wants : wants_) {
        wants.resize(words);
    }
    // Bits past the end stay clear, so a later Add starts from a clean slot.
    if (slots_ % 64 != 0) {
        const uint64_t live = (1ull << (slots_ % 64)) - 1;
        inPlay_.back() &= live;
        for (std::vector<uint64_t>& wants : wants_) {
            wants.back() &= live;
        }
    }
}

}  // namespace engine
