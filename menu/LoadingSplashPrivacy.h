#pragma once

#include "platform/runtime/Component.h"

namespace game {

// The splash delay: 3 s of game time after it starts, the main menu (build index 1) opens.
class LoadingSplashPrivacy : public engine::Component {
public:
    static constexpr float SplashSeconds = 3.0f;
    static constexpr int MainMenuBuildIndex = 1;

    void Start() override;

private:
    engine::Routine LoadMainMenu();
};

}  // namespace game
