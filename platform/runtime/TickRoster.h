#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which registered components take part in each frame tick, one bit per registry slot: in
// play (OnEnable ran without a matching OnDisable) and still wanting the tick (its base
// version never ran). A tick loop walks the set bits instead of every component ever made, so
// a scene full of inactive pooled objects and tickless props costs the loops nothing.
class TickRoster {
public:
    enum Tick { kFixedUpdate, kUpdate, kLateUpdate, kTickCount };

    // A new registry slot at the end: wants every tick, not in play yet.
    void Add();
    size_t slots() const { return slots_; }
    void SetInPlay(size_t slot, bool inPlay);
    bool inPlay(size_t slot) const { return Test(inPlay_, slot); }
    // The component lacks this tick: its loop passes it by from now on.
    void Drop(Tick tick, size_t slot);
    bool wants(Tick tick, size_t slot) const { return Test(wants_[tick], slot); }
    // The registry drops its empty slots: `slots[i]` is old slot i, null when it is dropped;
    // survivors keep their bits, in order.
    template <class T>
    void Compact(const std::vector<T*>& slots) {
        size_t to = 0;
        for (size_t from = 0; from < slots_; ++from) {
            if (slots[from] != nullptr) {
                Move(from, to++);
            }
        }
        Truncate(to);
    }

    // Calls visit(slot) for each slot below `end` that is in play and wants the tick, in slot
    // order. Bits are read as the walk goes: a component brought into play ahead of the walk
    // by an earlier one's tick is visited in the same walk, one behind it waits for the next.
    template <class Visit>
    void ForEach(Tick tick, size_t end, Visit&& visit) const {
        const size_t words = (end + 63) / 64;
        for (size_t word = NextWord(tick, 0, words); word < words;
             word = NextWord(tick, word + 1, words)) {
            const size_t left = end - word * 64;
            const uint64_t limit = left >= 64 ? ~0ull : (1ull << left) - 1;
            uint64_t behind = 0;  // bits at or before the last one visited in this word
            for (;;) {
                const uint64_t due = inPlay_[word] & wants_[tick][word] & limit & ~behind;
                if (due == 0) {
                    break;
                }
                const int bit = std::countr_zero(due);
                behind = bit == 63 ? ~0ull : (2ull << bit) - 1;
                visit(word * 64 + static_cast<size_t>(bit));
            }
            if ((inPlay_[word] & wants_[tick][word]) == 0) {
                Set(maybeDue_[tick], word, false);  // nothing left here: passed by from now on
            }
        }
    }

private:
    void Move(size_t from, size_t to);
    void Truncate(size_t slots);
    static bool Test(const std::vector<uint64_t>& bits, size_t slot) {
        return (bits[slot / 64] >> (slot % 64)) & 1u;
    }
    static void Set(std::vector<uint64_t>& bits, size_t slot, bool on) {
        const uint64_t mask = 1ull << (slot % 64);
        bits[slot / 64] = on ? bits[slot / 64] | mask : bits[slot / 64] & ~mask;
    }

    // The first word at or after `from` (below `words`) that may hold a slot due for the tick.
    size_t NextWord(Tick tick, size_t from, size_t words) const {
        const std::vector<uint64_t>& maybe = maybeDue_[tick];
        for (size_t at = from / 64; at * 64 < words; ++at) {
            const uint64_t bits = at == from / 64 ? maybe[at] & (~0ull << (from % 64)) : maybe[at];
            if (bits != 0) {
                const size_t word = at * 64 + static_cast<size_t>(std::countr_zero(bits));
                return word < words ? word : words;
            }
        }
        return words;
    }
    void MarkMaybeDue(size_t slot);
    void RebuildMaybeDue();

    size_t slots_ = 0;
    std::vector<uint64_t> inPlay_;
    std::vector<uint64_t> wants_[kTickCount];
    // One bit per word of the sets above, for each tick: set while that word may hold a slot
    // due for the tick. A slot coming into play sets it; the walk clears it when it finds the
    // word empty. A big registry of props and pooled objects that never tick is passed by a
    // whole stretch of 4096 slots at a time.
    mutable std::vector<uint64_t> maybeDue_[kTickCount];
};

}  // namespace engine
