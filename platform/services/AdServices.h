#pragma once

#include <array>
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdScreen.h"
#include "platform/services/ServicesSettings.h"

namespace engine {

class GameObject;

// The four advertising networks and the one screen their adverts play on. Each frame the
// networks' loads and the advert's countdown advance by the real step, and while an advert
// plays a full-screen overlay (its picture, its title, the countdown and a close button)
// is drawn over the game when the interface system is there to draw it.
class AdServices : public RuntimeSystem {
public:
    static constexpr size_t Count = ServicesSettings::NetworkCount;

    explicit AdServices(const ServicesSettings& settings);

    AdNetwork& network(size_t index) { return *networks_.at(index); }
    HouseAdScreen& screen() { return screen_; }
    GameObject* overlay() const { return overlay_.get(); }

    void BeginFrame(Runtime& runtime) override;

private:
    HouseAdScreen screen_;
    std::array<std::unique_ptr<AdNetwork>, Count> networks_;
    Ref<GameObject> overlay_;
};

}  // namespace engine
