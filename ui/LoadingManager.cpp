/*
 * Runs a scene load in the background and keeps it from taking over until the player agrees.
 * LoadLevel starts the coroutine, which creates operation, feeds the bar each frame and offers the
 * start button once the load is held. SwitchScene then releases that same operation, while
 * CancelOperation marks it cancelled and goes back to unloadSceneName.
 */
#include "ui/LoadingManager.h"

#include <algorithm>

#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Vector3.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// The engine holds a background load here until activation is allowed.
constexpr float kHeldProgress = 0.9f;

}  // namespace

LoadingManager* LoadingManager::instance = nullptr;

LoadingManager::LoadingManager() {
    Bind("SwitchScene", &LoadingManager::SwitchScene);
    Bind("CancelOperation", &LoadingManager::CancelOperation);
}

void LoadingManager::Awake() {
    instance = this;
}

void LoadingManager::OnDestroy() {
    // With a manager in each scene, the next one's Awake may run before this one is destroyed; the
    // check keeps the newer instance.
    if (instance == this) {
        instance = nullptr;
    }
}

void LoadingManager::LoadLevel(const std::string& LoadSceneName,
                               const std::string& UnloadSceneName) {
    if (!runtime().HasScene(LoadSceneName)) {
        engine::Log::Error("UI", "cannot load unknown scene '" + LoadSceneName + "'");
        return;
    }
    // 1. No cross-promotion display in this game.
    // 2. The background load; it runs up to its first wait inside this call.
    StartCoroutine("LoadAsynchronously", LoadAsynchronously(LoadSceneName));
    // 3.
    unloadSceneName = UnloadSceneName;
    loadingSceneName = LoadSceneName;
    // 4.
    if (LoadingWindow) {
        LoadingWindow->SetActive(true);
    }
    // 5.
    if (TipText && !TipStrings.empty()) {
        // Both ends are included, so five tips give 0 to 4. On an empty list size() - 1 would wrap
        // round to a huge index, hence the check above.
        std::uniform_int_distribution<size_t> pick(0, TipStrings.size() - 1);
        // A tip is a term of the language tables (or a plain text, which stays as it is).
        const std::string& tip = TipStrings[pick(tipRandom_)];
        const auto* texts = runtime().FindService<engine::Localization>();
        TipText->text = texts != nullptr ? texts->GetTranslation(tip) : tip;
    }
}

// The name is taken by value because the coroutine outlives the LoadLevel call, and a reference
// could dangle after the first wait.
engine::Routine LoadingManager::LoadAsynchronously(std::string sceneName) {
    operation = runtime().LoadSceneAsync(sceneName);
    // Set before the first wait, so even a quick load cannot switch scenes by itself.
    operation->allowSceneActivation = false;
    while (!operation->isDone) {
        // Stretches the held range over the whole bar: 0.45 / 0.9 fills half of it, and progress
        // beyond 0.9 after the release stays at a full bar.
        const float progress = std::clamp(operation->progress / kHeldProgress, 0.0f, 1.0f);
        if (loadingBar) {
            loadingBar->SetFillAmount(progress);
        }
        if (operation->progress >= kHeldProgress) {
            if (LoadButton) {
                LoadButton->interactable = true;
            }
            if (tapToStart) {
                tapToStart->SetActive(true);
            }
        }
        co_await engine::NextFrame();
    }
}

void LoadingManager::SwitchScene() {
    if (tapToStart) {
        tapToStart->SetActive(false);
        // The load loop sets tapToStart active again each frame until the load is done, so the
        // zero scale is what keeps it out of sight.
        tapToStart->transform()->SetLocalScale(engine::Vector3::zero());
    }
    if (operation) {
        operation->allowSceneActivation = true;
    }
    if (loadingObj) {
        loadingObj->SetActive(true);
    }
}

void LoadingManager::CancelOperation() {
    // The held load is dropped, so it can never take over later.
    if (operation) {
        operation->cancelled = true;
    }
    if (!loadingSceneName.empty()) {
        runtime().UnloadSceneAsync(loadingSceneName);
    }
    if (!unloadSceneName.empty()) {
        runtime().LoadScene(unloadSceneName);
    }
}

void LoadingManager::DumpState(engine::DumpWriter& out) const {
    out.Field("loadingSceneName", loadingSceneName);
    out.Field("unloadSceneName", unloadSceneName);
    out.Field("LoadingWindow", LoadingWindow && LoadingWindow->activeSelf());
    out.Field("progress", operation ? operation->progress : 0.0f);
    out.Field("allowSceneActivation", operation ? operation->allowSceneActivation : false);
    out.Field("fill", loadingBar ? loadingBar->fillAmount() : 0.0f);
}

}  // namespace game
