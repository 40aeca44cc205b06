/*
 * Writes what a camera pass depends on as 32-bit words, in call order, and compares two such
 * lists.
 */
#include "platform/render/gl/ViewKey.h"

#include <cstring>

namespace engine {

void ViewKey::Clear() {
    words_.clear();
    held_.clear();
}

void ViewKey::Add(float value) {
    uint32_t bits = 0;
    // Comparing bits is exact: 0.0 and -0.0 differ, while a NaN equals the same NaN.
    std::memcpy(&bits, &value, sizeof(bits));
    Add(bits);
}

void ViewKey::Add(const void* address) {
    const auto bits = reinterpret_cast<uintptr_t>(address);
    Add(static_cast<uint32_t>(bits));
    // Widened first, since shifting a 32-bit uintptr_t by 32 is undefined.
    Add(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

void ViewKey::Add(const Vector2& v) {
    Add(v.x);
    Add(v.y);
}

void ViewKey::Add(const Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void ViewKey::Add(const Color& c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
}

void ViewKey::Add(const Matrix4x4& m) {
    for (const float v : m.m) {
        Add(v);
    }
}

bool ViewKey::Matches(const ViewKey& now) const {
    // An empty key matches nothing, not even another empty key.
    if (words_.empty() || words_ != now.words_) {
        return false;
    }
    for (const std::weak_ptr<const void>& object : held_) {
        if (object.expired()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
