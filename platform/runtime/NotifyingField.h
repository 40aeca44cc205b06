#pragma once

#include "platform/runtime/Vector3.h"

namespace engine {

// Told when one of its settings takes a new value.
class FieldListener {
public:
    virtual void FieldChanged() = 0;

protected:
    virtual ~FieldListener() = default;
};

// A public setting of a component that tells its owner when it is given a different value,
// so the owner's system can leave a still object alone until one of its settings changes.
// It reads as the value it holds.
template <class T>
class NotifyingField {
public:
    NotifyingField(FieldListener* owner, T value) : value_(value), owner_(owner) {}
    // A copy would tell the original's owner of its changes: read the value instead.
    NotifyingField(const NotifyingField&) = delete;

    NotifyingField& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            owner_->FieldChanged();
        }
        return *this;
    }
    NotifyingField& operator=(const NotifyingField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

    template <class U>
    NotifyingField& operator+=(const U& v) {
        return *this = static_cast<T>(value_ + v);
    }
    template <class U>
    NotifyingField& operator-=(const U& v) {
        return *this = static_cast<T>(value_ - v);
    }
    template <class U>
    NotifyingField& operator*=(const U& v) {
        return *this = static_cast<T>(value_ * v);
    }
    template <class U>
    NotifyingField& operator/=(const U& v) {
        return *this = static_cast<T>(value_ / v);
    }

private:
    T value_;
    FieldListener* owner_;
};

// A vector setting: its x, y and z read as a Vector3's. Write the whole vector (`size = {...}`);
// a write to one coordinate would go unnoticed, so they are read-only.
template <>
class NotifyingField<Vector3> {
public:
    NotifyingField(FieldListener* owner, const Vector3& value)
        : x(value_.x), y(value_.y), z(value_.z), value_(value), owner_(owner) {}
    NotifyingField(const NotifyingField&) = delete;

    NotifyingField& operator=(const Vector3& value) {
        if (!(value_ == value)) {
            value_ = value;
            owner_->FieldChanged();
        }
        return *this;
    }
    NotifyingField& operator=(const NotifyingField& other) { return *this = other.value_; }

    operator const Vector3&() const { return value_; }
    const Vector3& get() const { return value_; }
    float magnitude() const { return value_.magnitude(); }
    float sqrMagnitude() const { return value_.sqrMagnitude(); }
    Vector3 normalized() const { return value_.normalized(); }
    Vector3 operator-() const { return -value_; }
    Vector3 operator+(const Vector3& o) const { return value_ + o; }
    Vector3 operator-(const Vector3& o) const { return value_ - o; }
    Vector3 operator*(float s) const { return value_ * s; }
    Vector3 operator/(float s) const { return value_ / s; }

    const float& x;
    const float& y;
    const float& z;

private:
    Vector3 value_;
    FieldListener* owner_;
};

}  // namespace engine
