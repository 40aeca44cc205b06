/*
 * Turns a typed preference value into text, and maps value types to their names and back.
 */
#include "platform/prefs/PrefEntry.h"

#include <charconv>
#include <system_error>

namespace engine {

std::string PrefEntry::Text() const {
    switch (type) {
        case Type::Int:
            return std::to_string(i);
        case Type::Float: {
            char buffer[32];
            // to_chars writes no terminating zero, so the string is built up to result.ptr. The
            // shortest form of a float fits easily in 32 characters.
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), f);
            if (result.ec != std::errc()) {
                return "?";
            }
            return std::string(buffer, result.ptr);
        }
        case Type::String:
            return s;
    }
    return "";
}

const char* PrefEntry::TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
    }
    return "?";
}

std::optional<PrefEntry::Type> PrefEntry::TypeFromName(std::string_view name) {
    // Searching through TypeName() keeps both directions on one spelling. The match is exact:
    // "Int" gives nullopt.
    for (Type type : {Type::Int, Type::Float, Type::String}) {
        if (name == TypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace engine
