/*
 * Maintains the bit sets that decide which registry slots a tick loop visits. A slot is due when
 * its inPlay_ and wants_ bits are both set. maybeDue_ sums these up with one bit per 64-slot word
 * and must not miss a word holding a due slot, since the walk skips unset words.
 */
#include "platform/runtime/TickRoster.h"

namespace engine {

void TickRoster::Add() {
    // Slot 64 opens a second word in each set; slot 4096 opens a second summary word.
    if (slots_ % 64 == 0) {
        inPlay_.push_back(0);
        for (std::vector<uint64_t>& wants : wants_) {
            wants.push_back(0);
        }
        if (slots_ % (64 * 64) == 0) {
            for (std::vector<uint64_t>& maybe : maybeDue_) {
                maybe.push_back(0);
            }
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
    if (inPlay) {
        MarkMaybeDue(slot);
    }
}

void TickRoster::MarkMaybeDue(size_t slot) {
    for (size_t tick = 0; tick < kTickCount; ++tick) {
        if (Test(wants_[tick], slot)) {
            Set(maybeDue_[tick], slot / 64, true);
        }
    }
}

void TickRoster::RebuildMaybeDue() {
    const size_t words = inPlay_.size();
    for (size_t tick = 0; tick < kTickCount; ++tick) {
        std::vector<uint64_t>& maybe = maybeDue_[tick];
        maybe.assign((words + 63) / 64, 0);
        for (size_t word = 0; word < words; ++word) {
            if ((inPlay_[word] & wants_[tick][word]) != 0) {
                Set(maybe, word, true);
            }
        }
    }
}

void TickRoster::Drop(Tick tick, size_t slot) {
    Set(wants_[tick], slot, false);
}

// Compact moves slots downward in ascending order, so no source is overwritten before it is read.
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
        // For 70 slots, live is (1 << 6) - 1 = 63, which keeps slots 64 to 69.
        const uint64_t live = (1ull << (slots_ % 64)) - 1;
        inPlay_.back() &= live;
        for (std::vector<uint64_t>& wants : wants_) {
            wants.back() &= live;
        }
    }
    RebuildMaybeDue();
}

}  // namespace engine
