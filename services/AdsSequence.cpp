/*
 * Turns a comma-separated text into eight rows of four integers. Parse cuts at the commas and
 * passes each of the first 32 pieces to ParsePart until one is refused; after that it only counts
 * the remaining pieces. Bad text is reported through stopped and error in the result.
 */
#include "services/AdsSequence.h"

#include <charconv>

namespace game {
namespace {

// Spaces, tabs and line breaks (a text pasted with a trailing newline still reads).
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Makes a part fit for a log message: at most 24 bytes, with each byte outside printable ASCII
// shown as '?'.
std::string Shown(std::string_view part) {
    constexpr size_t kMax = 24;
    std::string out(part.substr(0, kMax));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) {
            c = '?';
        }
    }
    return part.size() > kMax ? out + "..." : out;
}

}  // namespace

bool AdsSequence::ParsePart(std::string_view part, int& value) {
    part = TrimSpaces(part);
    // from_chars accepts a minus but no plus, so one plus is dropped first; without the inner
    // check "+-5" would read as -5.
    if (!part.empty() && part.front() == '+') {
        part.remove_prefix(1);
        if (!part.empty() && part.front() == '-') {
            return false;
        }
    }
    if (part.empty()) {
        return false;
    }
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value);
    // Both tests count: "12a" converts without error but leaves ptr short of the end, while a
    // number too large for int is consumed whole and reports an error.
    return ec == std::errc() && ptr == end;
}

AdsSequence AdsSequence::Parse(std::string_view text) {
    AdsSequence s;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // An empty text still yields one empty part, so it stops at part 1; a trailing comma
        // likewise adds an empty part.
        const size_t j = s.totalParts++;
        if (j < static_cast<size_t>(UsedParts) && !s.stopped) {
            int value = 0;
            if (ParsePart(part, value)) {
                s.parts.emplace_back(part);
                s.values.push_back(value);
                // Part index 13 lands in orders[3][1], as 13 / 4 is 3 and 13 % 4 is 1.
                s.orders[j / Positions][j % Positions] = value;
            } else {
                s.stopped = true;
                s.error =
                    "part " + std::to_string(j + 1) + " ('" + Shown(part) + "') is not an integer";
            }
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return s;
}

}  // namespace game
