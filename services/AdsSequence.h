#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The networks' order at every show point, read from the comma-separated text of the
// remote setting "AdsSequence": part j goes to position j mod 4 of show point j div 4, in
// the order main menu, pause, pause-restart, pause-home, game-over home, game-over next,
// game-over restart, rewarded video. A part that is not a decimal integer (an int, with
// optional spaces or line breaks around it) stops the reading there: the positions filled
// so far keep their values and the rest stay 0. Parts past the 32nd are not used.
struct AdsSequence {
    static constexpr int ShowPoints = 8;
    static constexpr int Positions = 4;
    static constexpr int UsedParts = ShowPoints * Positions;

    using Order = std::array<int, Positions>;

    std::array<Order, ShowPoints> orders{};  // zero-filled: every position asks network 0
    std::vector<std::string> parts;          // the used parts as text (splitstr)
    std::vector<int> values;                 // the parts read as integers (intSequence)
    size_t totalParts = 0;                   // parts in the whole text
    bool stopped = false;                    // a part was not an integer
    std::string error;

    static AdsSequence Parse(std::string_view text);
    // One part as a decimal int; false for anything else (empty, letters, out of range).
    static bool ParsePart(std::string_view part, int& value);
};

}  // namespace game
