#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The language list: one button and one tick mark per language. The first time it is
// created it chooses the default language and stays on screen; later it applies the saved
// choice and hides itself (the settings panels open it again).
class SetLanguage : public engine::Component {
public:
    // Names as the localization service knows them; 16 of them in the scenes.
    std::vector<std::string> Languages;
    std::vector<engine::Ref<engine::GameObject>> Ticks;

    void Awake() override;

    void ChangeLanguage(int LanguageID);

private:
    void ShowOnlyTick(int index);
    void ApplyLanguage(int index);
};

}  // namespace game
