#include "platform/services/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool StartsNumber(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}

bool InNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A whole number token that strtod reads as infinity: out of a double's range. A token it
// does not read whole is left for the JSON parser to refuse.
bool IsHuge(std::string_view token) {
    const std::string text(token);
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == ERANGE && std::isinf(value);
}

}  // namespace

std::string JsonText::WithoutHugeNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\' && i + 1 < text.size()) {
                out.push_back(text[i + 1]);
                i += 2;
                continue;
            }
            inString = c != '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out.push_back(c);
            ++i;
            continue;
        }
        if (!StartsNumber(c)) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && InNumber(text[end])) {
            ++end;
        }
        const std::string_view token = text.substr(i, end - i);
        out.append(IsHuge(token) ? std::string_view("null") : token);
        i = end;
    }
    return out;
}

nlohmann::json JsonText::Parse(std::string_view text) {
    // nlohmann's reader stops at a NUL byte as at the end of the text, and would take what
    // came before it; JSON never holds one, so such a text is not JSON.
    if (text.find('\0') != std::string_view::npos) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(WithoutHugeNumbers(text), nullptr, false);
}

}  // namespace engine
