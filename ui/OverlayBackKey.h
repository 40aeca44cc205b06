#pragma once

namespace game {

class CallMissions;
class GunShop;
class PauseMenu;
class PlayUI;

// The Escape (back) key in play: it closes the overlay that is open, the innermost first
// (the language list or privacy text over the settings, the settings over the pause card),
// and pauses only when nothing is open and the pause button is there to press.
class OverlayBackKey {
public:
    OverlayBackKey(PlayUI& ui, PauseMenu& pause, GunShop& shop, CallMissions& calls)
        : ui_(ui), pause_(pause), shop_(shop), calls_(calls) {}

    // Reads the key; once a frame.
    void Tick();
    // What one press does.
    void Press();

private:
    bool CloseBigMap();

    PlayUI& ui_;
    PauseMenu& pause_;
    GunShop& shop_;
    CallMissions& calls_;
};

}  // namespace game
