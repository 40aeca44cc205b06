#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/services/AdNetwork.h"

namespace engine {
class GameObject;
class Renderer;
class Text;
}  // namespace engine

namespace game {

// A billboard in the city made of meshes that shows one native advert of network 0: its
// icon, headline, call to action, store, star rating and first picture. When no advert
// comes the billboard keeps its scene look.
class QuorlNativeAd : public engine::Component {
public:
    engine::Ref<engine::Renderer> IconRenderer;
    std::vector<engine::Ref<engine::GameObject>> ArrayTexture;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> ButtonTitle;
    engine::Ref<engine::Text> Store;
    std::vector<engine::Ref<engine::Renderer>> Stars;
    engine::Color StarActiveColor{1.0f, 0.82f, 0.1f, 1.0f};
    engine::Color StarInactiveColor{0.35f, 0.35f, 0.35f, 1.0f};
    bool isDebug = true;
    bool unifiedNativeAdLoaded = false;

    void Start() override;

    void RequestNativeAd();
    void SetStars(double num);

    const engine::NativeAd& nativeAd() const { return ad_; }
    // The objects registered with the advert as its picture objects.
    const std::vector<engine::Ref<engine::GameObject>>& imageObjects() const { return images_; }

private:
    void HandleNativeAdLoaded(const engine::NativeAd& ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

    engine::NativeAd ad_;
    std::vector<engine::Ref<engine::GameObject>> images_;
};

}  // namespace game
