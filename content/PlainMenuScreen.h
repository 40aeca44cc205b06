#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Text;
}

namespace content {

// A plain main menu until the real one arrives: the coin balance and a play button that
// takes the chosen mission to the gameplay scene through the loading screen.
class PlainMenuScreen : public engine::Component {
public:
    engine::Ref<engine::Text> CoinsText;

    PlainMenuScreen();

    void Start() override;
    void Update() override;

    void OnPlayClicked();
    // The loading window's tap and cancel: silence first, then the loading screen.
    void SwitchScene();
    void CancelOperation();

private:
    void ShowCoins();
};

}  // namespace content
