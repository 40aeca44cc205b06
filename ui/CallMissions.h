#pragma once

namespace game {

class PlayUI;

// The open city's call missions, the interface's side: every 30 seconds of free roaming a
// call rings with a task typed out like a message; accepted, the director starts a mission
// set-up in the city and the briefing shows again; declined, it goes; won, a small reward
// panel shows the coins and roaming goes on.
class CallMissions {
public:
    static constexpr float OfferSeconds = 30.0f;

    explicit CallMissions(PlayUI& ui) : ui_(ui) {}

    // The offer timer, each frame.
    void Tick();
    void StartCallMission();
    void setOpenWorldDescription();
    void AccpetCallMission();
    void SetControlsValue();
    void DeclineCallMission();
    void CompleteTaskNow();
    void CloseOpenWorldMission();
    bool IsRinging() const;

private:
    // Play goes on with nothing else in the way of an offer.
    bool TimerRuns() const;

    PlayUI& ui_;
    bool warned_ = false;  // the missing templates were logged once
};

}  // namespace game
