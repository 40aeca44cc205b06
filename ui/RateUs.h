#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The five-star rating dialog; its operations are bound to the dialog's buttons.
class RateUs : public engine::Component {
public:
    static RateUs* instance;

    engine::Sprite star;                            // the empty star
    engine::Sprite FilledStar;                      // the filled star
    std::vector<engine::Ref<engine::Image>> Stars;  // the star buttons' pictures, in order
    engine::Ref<engine::GameObject> ThanksButton;
    engine::Ref<engine::GameObject> SubmitButton;
    engine::Ref<engine::GameObject> MainPanel;  // the dialog

    RateUs();

    void Awake() override;
    void OnDestroy() override;

    void OpenRateUs();
    void Rate(int value);
    void Submit();
    void Thanks();
    void Close();
};

}  // namespace game
