#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class GameObject;
class HouseAdScreen;
class Image;
class Runtime;
class Text;

// The full-screen picture of the advert that plays: a canvas over everything with the
// advert's colour, its title, the seconds left and a close button ("CloseAd"), which the
// player (or a script: `click @CloseAd`) uses to leave the advert at any time.
class HouseAdOverlay : public Component {
public:
    static constexpr int SortingOrder = 30000;

    Ref<Image> Picture;
    Ref<Text> Title;
    Ref<Text> Countdown;

    explicit HouseAdOverlay(HouseAdScreen& screen);

    // Builds the overlay for the advert on screen; it survives scene loads.
    static GameObject* Create(Runtime& runtime, HouseAdScreen& screen);

    void Update() override;
    void CloseAd();

private:
    HouseAdScreen& screen_;
    int shownSeconds_ = -1;
    bool shownWatched_ = false;
    std::string shownTitle_;
};

}  // namespace engine
