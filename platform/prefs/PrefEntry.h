#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One key of the preference store with its typed value. Only the field of `type` is
// meaningful; the others stay at their zero value.
struct PrefEntry {
    enum class Type { Int, Float, String };

    std::string key;
    Type type = Type::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;

    // The value as text: ints in decimal, floats as the shortest text that reads back to the
    // same float ("0.1", "-80", "nan", "inf"), strings unchanged.
    std::string Text() const;

    bool operator==(const PrefEntry&) const = default;

    // "int", "float", "string": the names the store file and the command line use.
    static const char* TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);
};

}  // namespace engine
