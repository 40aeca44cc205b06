#pragma once

namespace game {

class PlayUI;

// The ways out of the results: the next mission (home after the last one), the same mission
// again, the main menu, and the store page for a rating.
class ResultsNavigation {
public:
    explicit ResultsNavigation(PlayUI& ui) : ui_(ui) {}

    void OnNextLevelClick();
    void LoadLevelGamePlay();
    void OnRestartClick();
    void OnHomeClick();
    void OnRateUsButtonClicked();

private:
    PlayUI& ui_;
};

}  // namespace game
