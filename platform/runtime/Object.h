#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of scene objects and components: a life token that weak references watch, so a
// reference to something destroyed reads as null instead of dangling.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

// A weak reference to a scene object or component; null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->lifeToken() : nullptr) {}

    T* get() const { return token_ && *token_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> token_;
};

}  // namespace engine
