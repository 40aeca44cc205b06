#pragma once

#include "platform/services/DateTime.h"

namespace engine {

// The device's own clock, as local time with the local offset. Tests and tools can stop it
// at a chosen moment and move it by hand.
class DeviceClock {
public:
    DateTime Now() const;

    void SetFixed(const DateTime& moment) {
        fixed_ = moment;
        isFixed_ = true;
    }
    void Advance(TimeSpan span) { fixed_ = fixed_ + span; }
    void Release() { isFixed_ = false; }
    bool isFixed() const { return isFixed_; }

    // The real local time, whatever the service holds.
    static DateTime SystemNow();

private:
    DateTime fixed_;
    bool isFixed_ = false;
};

}  // namespace engine
