#pragma once

namespace game {

class OverlayClock;
class PlayUI;

// The pause menu: play stops (time scale 0, the countdown held) under a card with the coin
// balance and the ways on: resume, restart, settings and home.
class PauseMenu {
public:
    PauseMenu(PlayUI& ui, OverlayClock& clock) : ui_(ui), clock_(clock) {}

    void Open();    // OnPauseClick
    void Resume();  // OnResumeClick
    void Home();    // OnHomeClickFromPause
    bool IsOpen() const { return paused_; }

private:
    PlayUI& ui_;
    OverlayClock& clock_;
    bool paused_ = false;
    float timeScale_ = 1.0f;  // in force before the pause (the tutorial's end plays slower)
};

}  // namespace game
