#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Text;
}

namespace content {

// A plain gameplay screen until the city and its interface arrive: the coin balance and a
// home button that returns to the main menu through the loading screen.
class PlainGamePlayScreen : public engine::Component {
public:
    engine::Ref<engine::Text> CoinsText;

    PlainGamePlayScreen();

    void Start() override;

    void OnHomeClicked();
    void SwitchScene();
    void CancelOperation();
};

}  // namespace content
