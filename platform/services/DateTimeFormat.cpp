/*
 * Matches a text against a custom date format in one pass from left to right. ParseExact takes the
 * format a run of equal letters at a time, and the Reader consumes the matching characters of the
 * text while Parts collects the values. The first mismatch or unsupported pattern ends the parse
 * with an error. After the last format element the text must be used up too, and
 * DateTime::FromParts then judges whether the collected values form a real date.
 */
#include "platform/services/DateTimeFormat.h"

#include <cstdint>

namespace engine {
namespace {

// A cursor over the text that never steps back. It holds a view, so the text has to outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() const { return at_ == text_.size(); }
    size_t position() const { return at_; }

    // Moves on only when the character matches, so a caller can try one alternative after another.
    bool Literal(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Between min and max digits, as many as there are.
    bool Number(size_t minDigits, size_t maxDigits, int64_t& value, size_t* count = nullptr) {
        // Digits are consumed and value is changed even when too few are found; the callers give
        // up in that case.
        value = 0;
        size_t n = 0;
        while (n < maxDigits && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++n;
        }
        if (count != nullptr) {
            *count = n;
        }
        return n >= minDigits;
    }
    bool Sign(int& sign) {
        if (Literal('+')) {
            sign = 1;
            return true;
        }
        if (Literal('-')) {
            sign = -1;
            return true;
        }
        return false;
    }
    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Expects at to be inside the format. For "yyyy-MM" at 0 it gives 4.
size_t RunLength(std::string_view format, size_t at) {
    size_t n = 1;
    while (at + n < format.size() && format[at + n] == format[at]) {
        ++n;
    }
    return n;
}

// These defaults stand for whatever the format leaves out: "HH:mm" alone yields a time on
// 0001-01-01 at offset 0.
struct Parts {
    int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    int offset = 0;
};

// Pads the digits to seven places, which makes them 100 ns ticks. The count is needed because
// leading zeros vanish in the number: "5" gives 5000000, "05" gives 500000.
int64_t FractionTicks(int64_t digits, size_t count) {
    for (size_t i = count; i < 7; ++i) {
        digits *= 10;
    }
    return digits;
}

}  // namespace

std::optional<DateTime> DateTimeFormat::ParseExact(std::string_view text, std::string_view format,
                                                   std::string& error) {
    if (text.empty()) {
        error = "empty time text";
        return std::nullopt;
    }
    if (text.size() > MaxTextLength || format.size() > MaxTextLength) {
        error = "time text too long";
        return std::nullopt;
    }
    Reader in(text);
    Parts p;
    // Positions are counted from 1 and show where reading stopped: "20a4" against yyyy fails at
    // character 3.
    auto fail = [&](const std::string& why) {
        error = why + " at character " + std::to_string(in.position() + 1);
        return std::nullopt;
    };
    // The loop has no step of its own, since elements differ in length; each case that goes on
    // must move i past what it handled.
    for (size_t i = 0; i < format.size();) {
        const char f = format[i];
        const size_t run = RunLength(format, i);
        int64_t value = 0;
        switch (f) {
            case 'y':
                if (run == 4) {
                    if (!in.Number(4, 4, p.year))
                        return fail("expected a 4-digit year");
                } else if (run == 2) {
                    if (!in.Number(2, 2, value))
                        return fail("expected a 2-digit year");
                    // The two-digit century turns at 50: 49 is 2049 and 50 is 1950.
                    p.year = value < 50 ? 2000 + value : 1900 + value;
                } else {
                    error = "unsupported year pattern in the format";
                    return std::nullopt;
                }
                i += run;
                break;
            case 'M':
            case 'd':
            case 'H':
            case 'm':
            case 's': {
                if (run > 2) {
                    error = std::string("unsupported pattern '") + f + f + f + "' in the format";
                    return std::nullopt;
                }
                int64_t& target = f == 'M'   ? p.month
                                  : f == 'd' ? p.day
                                  : f == 'H' ? p.hour
                                  : f == 'm' ? p.minute
                                             : p.second;
                // A single letter takes one or two digits and a double letter exactly two, so H
                // reads "7" or "17" but HH needs "07".
                if (!in.Number(run, 2, target))
                    return fail("expected a number");
                i += run;
                break;
            }
            case 'f':
            case 'F': {
                if (run > 7) {
                    error = "more than 7 fraction digits in the format";
                    return std::nullopt;
                }
                size_t count = 0;
                // F accepts no digits at all, yet a point before it in the format is a literal and
                // must still be present: "ss.FFF" matches "05." but not "05".
                if (!in.Number(f == 'f' ? run : 0, run, value, &count)) {
                    return fail("expected fraction digits");
                }
                p.fraction = FractionTicks(value, count);
                i += run;
                break;
            }
            case 'z': {
                if (run > 3) {
                    error = "unsupported offset pattern in the format";
                    return std::nullopt;
                }
                int sign = 1;
                int64_t oh = 0, om = 0;
                if (!in.Sign(sign))
                    return fail("expected an offset sign");
                // One z allows a single hour digit, while zz and zzz insist on two.
                if (!in.Number(run == 1 ? 1 : 2, 2, oh))
                    return fail("expected offset hours");
                if (run == 3) {
                    // The minutes are tested now, because once added to the hours a value above 59
                    // could pass as a valid total.
                    if (!in.Literal(':') || !in.Number(2, 2, om) || om > 59) {
                        return fail("expected offset minutes");
                    }
                }
                p.offset = static_cast<int>(sign * (oh * 60 + om));
                i += run;
                break;
            }
            case 'K': {
                if (run > 1) {
                    error = "unsupported pattern 'KK' in the format";
                    return std::nullopt;
                }
                // With neither Z nor a sign ahead, K reads nothing and leaves the offset alone;
                // stray text is caught by the next element or the end check.
                int sign = 1;
                if (in.Literal('Z')) {
                    p.offset = 0;
                } else if (in.Sign(sign)) {
                    int64_t oh = 0, om = 0;
                    if (!in.Number(2, 2, oh) || !in.Literal(':') || !in.Number(2, 2, om) ||
                        om > 59) {
                        return fail("expected an offset");
                    }
                    p.offset = static_cast<int>(sign * (oh * 60 + om));
                }
                ++i;
                break;
            }
            case '\'':
            case '"': {
                // The closing mark must be the same character as the opening one, so a double
                // quote may stand inside single quotes. A backslash has no special meaning in
                // between.
                const size_t end = format.find(f, i + 1);
                if (end == std::string_view::npos) {
                    error = "unclosed quote in the format";
                    return std::nullopt;
                }
                for (size_t k = i + 1; k < end; ++k) {
                    if (!in.Literal(format[k]))
                        return fail("expected literal text");
                }
                i = end + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) {
                    error = "format ends with an escape";
                    return std::nullopt;
                }
                if (!in.Literal(format[i + 1]))
                    return fail("expected literal text");
                i += 2;
                break;
            // Refused by name, as the default case would otherwise match these characters as plain
            // text.
            case 'h':
            case 't':
            case 'g':
            case '%':
                error = std::string("unsupported pattern '") + f + "' in the format";
                return std::nullopt;
            default:
                if (!in.Literal(f))
                    return fail(std::string("expected '") + f + "'");
                ++i;
                break;
        }
    }
    // A text that merely begins with a match is refused here.
    if (!in.done()) {
        return fail("unexpected text after the time");
    }
    // The patterns limit digits, not ranges, so month 13 or 31 April gets this far and is turned
    // down by FromParts.
    std::optional<DateTime> t = DateTime::FromParts(
        static_cast<int>(p.year), static_cast<int>(p.month), static_cast<int>(p.day),
        static_cast<int>(p.hour), static_cast<int>(p.minute), static_cast<int>(p.second),
        p.fraction, p.offset);
    if (!t) {
        error = "not a valid date and time";
    }
    return t;
}

}  // namespace engine
