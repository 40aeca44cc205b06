#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
struct AsyncOperation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The loading screen between the main menu and the gameplay scene: it loads the next scene
// in the background with a progress bar and a random tip, holds at 90 % until the player
// taps to start, and can be cancelled back to the scene the load started from. One sits in
// each scene that can start a load.
class LoadingManager : public engine::Component {
public:
    static LoadingManager* instance;

    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Button> LoadButton;
    engine::Ref<engine::GameObject> LoadingWindow;
    std::vector<std::string> TipStrings;
    engine::Ref<engine::Text> TipText;
    engine::Ref<engine::GameObject> tapToStart;
    engine::Ref<engine::GameObject> loadingObj;
    std::string unloadSceneName;
    std::string loadingSceneName;
    std::shared_ptr<engine::AsyncOperation> operation;

    LoadingManager();

    void Awake() override;
    void OnDestroy() override;

    void LoadLevel(const std::string& LoadSceneName, const std::string& UnloadSceneName);
    void SwitchScene();
    void CancelOperation();

    const char* StateName() const override { return "LoadingManager"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    engine::Routine LoadAsynchronously(std::string sceneName);

    // Picks the tip; seeded, so a scripted run shows the same tips every time.
    std::minstd_rand tipRandom_{20240601u};
};

}  // namespace game
