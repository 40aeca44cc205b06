/*
 * Looks up the shared pieces the panels need, such as the game manager, the services and a panel's
 * CanvasGroup, and acts on them when they are there. Fade builds on GroupOf, and the two mode
 * checks build on Game.
 */
#include "ui/HudTools.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Toast.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game::hud {

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

bool IsActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o != nullptr && o->activeSelf();
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) {
        t->text = std::string(value);
    }
}

// The group is added on first demand, and later calls find that same one.
engine::CanvasGroup* GroupOf(engine::GameObject* panel) {
    if (panel == nullptr) {
        return nullptr;
    }
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : panel->AddComponent<engine::CanvasGroup>();
}

void Fade(engine::GameObject* panel, float alpha, float seconds) {
    engine::CanvasGroup* group = GroupOf(panel);
    if (group == nullptr) {
        return;
    }
    // A null panel has already returned above through GroupOf, so panel can be used here. Without
    // a tween service the opacity jumps straight to its end value.
    if (auto* tweens = panel->runtime().FindService<engine::TweenService>()) {
        tweens->DOFade(group, alpha, seconds);
    } else {
        group->alpha = alpha;
    }
}

GameManager* Game() {
    return GameManager::Instance();
}

// Without a GameManager this and TutorialMode both answer false, which MissionCountdown takes as
// career play.
bool FreeMode() {
    const GameManager* gm = Game();
    return gm != nullptr && gm->IsFreeMode;
}

bool TutorialMode() {
    const GameManager* gm = Game();
    return gm != nullptr && gm->IsTutorialMode;
}

engine::PlayerPrefs* Prefs(engine::Runtime& runtime) {
    return runtime.FindService<engine::PlayerPrefs>();
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
    }
}

void Toast(engine::Runtime& runtime, const std::string& message) {
    if (auto* toast = runtime.FindService<engine::Toast>()) {
        toast->Show(message);
    } else {
        engine::Log::Info("HUD", message);
    }
}

// Reads the length from the high bits of the lead byte: 0xC3 & 0xE0 is 0xC0, so 2 bytes, while a
// continuation byte such as 0xA9 matches no pattern and counts 1. The result is at least 1, so a
// loop that adds it moves on. The caller must keep at below text.size().
size_t CharacterLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
    }
    // A character cut short by the end of the text counts byte by byte.
    return at + length <= text.size() ? length : 1;
}

}  // namespace game::hud
