#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Matrix4x4.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// Everything a camera's pass reads, written down as plain words (numbers by their bits,
// objects by their address) plus weak holds on the objects named. Two keys that match mean
// the pass would draw the same picture again, so a camera drawing into a texture can keep
// the picture it drew last. An object named by the older key that has since gone may have
// left its address to a new one: such a key matches nothing.
class ViewKey {
public:
    void Clear();
    void Add(uint32_t word) { words_.push_back(word); }
    void Add(int value) { Add(static_cast<uint32_t>(value)); }
    void Add(bool value) { Add(value ? 1u : 0u); }
    void Add(float value);
    void Add(const void* address);
    void Add(const Vector2& v);
    void Add(const Vector3& v);
    void Add(const Color& c);
    void Add(const Matrix4x4& m);
    // Names an object by address and keeps a weak hold on it.
    template <class T>
    void Hold(const std::shared_ptr<T>& object) {
        Add(static_cast<const void*>(object.get()));
        if (object) {
            held_.emplace_back(object);
        }
    }

    // Whether `now` describes the same pass as this (older) key.
    bool Matches(const ViewKey& now) const;
    bool empty() const { return words_.empty(); }

private:
    std::vector<uint32_t> words_;
    std::vector<std::weak_ptr<const void>> held_;
};

}  // namespace engine
