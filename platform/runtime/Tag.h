#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// An object's tag. It reads as its text; setting it tells the runtime, which keeps the
// tagged objects in lists of their own, so a find by tag looks at those few objects instead
// of every object of the scene.
class Tag {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    explicit Tag(GameObject& owner) : owner_(owner) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
    Tag& operator=(std::string_view value);

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    bool empty() const { return value_.empty(); }
    bool operator==(std::string_view other) const { return value_ == other; }
    bool operator==(const Tag& other) const { return value_ == other.value_; }

private:
    GameObject& owner_;
    std::string value_{kUntagged};
};

std::ostream& operator<<(std::ostream& out, const Tag& tag);

}  // namespace engine
