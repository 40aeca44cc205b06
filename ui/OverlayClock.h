#pragma once

#include <cstdint>

namespace game {

class PlayUI;

// The mission's countdown while overlays interrupt play. The first overlay to open stops
// the clock where it stands; the last one to close starts it again, so its next tick comes
// one full second later and exactly one countdown runs. A clock that was not running when
// the first overlay opened (during the briefing, in free roaming or the tutorial, after the
// mission ended) is left stopped: starting it at 0 seconds would end the mission at once.
class OverlayClock {
public:
    enum class Holder : uint8_t { Pause = 1, Shop = 2 };

    explicit OverlayClock(PlayUI& ui) : ui_(ui) {}

    void Hold(Holder holder);
    void Release(Holder holder);
    bool IsHeldBy(Holder holder) const;
    // The clock counts down now: a career mission's, started, not run out, not ended.
    bool Running() const;

private:
    PlayUI& ui_;
    uint8_t holders_ = 0;
    bool stopped_ = false;  // the first holder stopped a running clock
};

}  // namespace game
