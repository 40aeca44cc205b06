#pragma once

#include <random>

namespace game {

class PlayUI;

// The end of a mission as the player sees it: the accomplished banner, the credit of the
// reward, the success panel with the next mission unlocked, and the failure and time-up
// endings (with the explosion ending of the missions that have one). A mission ends once:
// the first ending to run marks the game ended and the others then do nothing; a won
// mission stays won while its banner shows (the hero hit in that time fails nothing).
class MissionResults {
public:
    // The tutorial's time figure is drawn from this seed, so runs repeat.
    static constexpr unsigned TutorialSeed = 77u;
    static constexpr int TutorialReward = 2000;
    static constexpr int FailureReward = 10;

    explicit MissionResults(PlayUI& ui) : ui_(ui) {}

    void SetLevelCompleteNow();
    void ShowMissionAccomplished();
    void HideMissionAccomplished();
    void ShowEndAnimation();
    void HideEndAnimation();
    void LevelComplete();
    void SetBlackOff();
    void SetLevelComplete();
    void SaveGameStatus();
    void MissionCompleteCounter();

    void LevelFailed();
    void SetLevelFailedAfterAnimation();
    void SetLevelFail();
    void TimesUp();
    void SetLevelFailedAfterAnimationTimeUp();
    void SetTimesUp();

private:
    // The earnings of a failure or a time-out: 10 plus the seconds used, credited.
    void CreditFailure();
    // What both endings without a win do once any ending animation is over.
    void CloseFailure(bool scream, const char* then);
    // The canvas draws through the camera in use from here on.
    void CanvasThroughActiveCamera();

    PlayUI& ui_;
    bool saved_ = false;  // the next mission's unlock of this result is in the store
    // The win's banner is on its way (SetLevelCompleteNow until LevelComplete): a failure
    // meanwhile changes nothing.
    bool winning_ = false;
    std::mt19937 tutorialRandom_{TutorialSeed};
};

}  // namespace game
