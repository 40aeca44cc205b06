/*
 * Implements tag assignment, which reports changes to the runtime, and stream output.
 */
#include "platform/runtime/Tag.h"

#include <ostream>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Tag& Tag::operator=(std::string_view value) {
    if (value_ == value) {
        return *this;
    }
    const std::string before = std::move(value_);
    value_ = std::string(value);
    // Runs after value_ holds the new text; before carries the old.
    owner_.runtime().TagChanged(owner_, before);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Tag& tag) {
    return out << tag.str();
}

}  // namespace engine
