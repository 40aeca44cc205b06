/*
 * Answers questions about the mission by reading the HUD panels and scene objects afresh on each
 * call. Nothing is cached between calls, so two calls in different frames may disagree. State()
 * ranks the result panels above player control and leans on Clock() and InControl(), while the
 * counter and clock numbers are parsed from the text on screen. Target lookups gather active
 * objects, sort them by distance from the player and hand out raw pointers, which the plans wrap
 * in a Target before waiting on them.
 */
#include "autopilot/Watch.h"

#include <algorithm>
#include <cstdlib>

#include "autopilot/Attacks.h"
#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace autopilot {
namespace {

using engine::GameObject;

bool Live(const engine::Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// A panel that shows: in play and not faded out.
bool Visible(const engine::Ref<GameObject>& o) {
    if (!Live(o)) {
        return false;
    }
    const auto* group = o->GetComponent<engine::CanvasGroup>();
    // A panel without a CanvasGroup cannot fade, so being active is enough. The 0.05 cut-off
    // treats the last trace of a fade as already hidden.
    return group == nullptr || group->alpha > 0.05f;
}

std::string TextOf(const engine::Ref<engine::Text>& text) {
    // Text left over in a hidden label reads as empty, so the parsers never take a stale number
    // from it.
    return text && text->gameObject()->activeInHierarchy() ? text->text : std::string();
}

// The text of the counter that shows, or "".
std::string CounterText(const game::PlayUI& hud) {
    // The order is a priority: the first live image decides, even when its own text is hidden and
    // the result is "".
    const std::pair<const engine::Ref<GameObject>*, const engine::Ref<engine::Text>*> counters[] = {
        {&hud.CheckPointImage, &hud.TotalCheckPointsText},
        {&hud.CarsHitImage, &hud.TotalCarsToHitText},
        {&hud.EnemiesHitImage, &hud.TotalEnemiesToHitText},
        {&hud.HeliopterHitImage, &hud.TotalHelicopterToHitText},
        {&hud.CashCollectImage, &hud.TotalCashCollectedText},
    };
    for (const auto& [image, text] : counters) {
        if (Live(*image)) {
            return TextOf(*text);
        }
    }
    return {};
}

void Collect(const engine::Transform* t, const std::string& prefix, std::vector<GameObject*>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Skipping an inactive child skips its whole subtree, as nothing below it can be active in
        // the hierarchy.
        if (!child->activeInHierarchy()) {
            continue;
        }
        // rfind with position 0 can only match at the start, so this is a "starts with" test:
        // "GangsterCar" also takes "GangsterCarRoute1". Callers needing the exact piece must check
        // the name again.
        if (child->name.rfind(prefix, 0) == 0) {
            out.push_back(child);
        }
        // A matching object is searched too, so a parent and its child can both end up in the
        // list.
        Collect(child->transform(), prefix, out);
    }
}

}  // namespace

const char* ToString(MissionState state) {
    switch (state) {
        case MissionState::Loading:
            return "loading";
        case MissionState::Playing:
            return "playing";
        case MissionState::Won:
            return "won";
        case MissionState::Failed:
            return "failed";
        case MissionState::TimeUp:
            return "time up";
    }
    return "?";
}

MissionState MissionWatch::State() const {
    const game::PlayUI* hud = p_.eyes.Hud();
    if (!p_.eyes.InGamePlay() || hud == nullptr) {
        return MissionState::Loading;
    }
    // The failure card first: it may come over an accomplished banner.
    if (Live(hud->LevelFailPanel)) {
        // A hidden clock gives "", which counts as Failed; only the exact text "00:00" means time
        // ran out.
        return Clock() == "00:00" ? MissionState::TimeUp : MissionState::Failed;
    }
    if (Live(hud->LevelCompleteMainPanel) || Live(hud->TutorialCompleteMainPanel) ||
        Live(hud->completeTaskReward)) {
        return MissionState::Won;
    }
    // Losing the controls in mid-mission also reads as Loading, which ends the plans' loops that
    // run while Playing.
    return InControl() ? MissionState::Playing : MissionState::Loading;
}

bool MissionWatch::Accomplished() const {
    const game::PlayUI* hud = p_.eyes.Hud();
    // The banner fades out and stays in the scene, so only a banner that shows counts.
    return p_.eyes.InGamePlay() && hud != nullptr && Visible(hud->missionAccomplished);
}

bool MissionWatch::InControl() const {
    const game::PlayUI* hud = p_.eyes.Hud();
    if (hud == nullptr) {
        return false;
    }
    if (p_.eyes.Ridden() != nullptr) {
        return Visible(hud->CarControls);
    }
    return p_.eyes.Hero() != nullptr && p_.eyes.AimCamera() != nullptr && Live(hud->PlayerControls);
}

int MissionWatch::CounterDone() const {
    const game::PlayUI* hud = p_.eyes.Hud();
    const std::string text = hud != nullptr ? CounterText(*hud) : std::string();
    // atoi stops at the slash, so "1/2" gives 1.
    return text.find('/') == std::string::npos ? -1 : std::atoi(text.c_str());
}

int MissionWatch::CounterTotal() const {
    const game::PlayUI* hud = p_.eyes.Hud();
    const std::string text = hud != nullptr ? CounterText(*hud) : std::string();
    const size_t slash = text.find('/');
    return slash == std::string::npos ? -1 : std::atoi(text.c_str() + slash + 1);
}

std::string MissionWatch::Clock() const {
    const game::PlayUI* hud = p_.eyes.Hud();
    return hud != nullptr && Live(hud->TimeImage) ? TextOf(hud->TimeText) : std::string();
}

int MissionWatch::SecondsLeft() const {
    const std::string text = Clock();
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return -1;
    }
    // For "02:27" the first atoi stops at the colon with 2, the second reads 27: 2 * 60 + 27 =
    // 147.
    return std::atoi(text.c_str()) * 60 + std::atoi(text.c_str() + colon + 1);
}

GameObject* MissionWatch::Standing(const std::string& prefix) const {
    // InPlay is sorted nearest first, so the first object not done is the nearest one.
    for (GameObject* o : InPlay(prefix)) {
        if (!Done(o)) {
            return o;
        }
    }
    return nullptr;
}

GameObject* MissionWatch::ArrowTarget() const {
    return p_.eyes.ArrowTarget();
}

std::vector<GameObject*> MissionWatch::InPlay(const std::string& prefix) const {
    std::vector<GameObject*> out;
    if (const game::LevelsData* mission = p_.eyes.Mission()) {
        Collect(mission->transform(), prefix, out);
    }
    // Read once before sorting, so each comparison measures from the same point.
    const engine::Vector3 at = p_.eyes.PlayerPosition();
    std::sort(out.begin(), out.end(), [&](const GameObject* a, const GameObject* b) {
        return FlatDistance(a->transform()->position(), at) <
               FlatDistance(b->transform()->position(), at);
    });
    return out;
}

std::vector<GameObject*> MissionWatch::Tagged(const std::string& tag) const {
    std::vector<GameObject*> out = p_.runtime.FindGameObjectsWithTag(tag);
    const engine::Vector3 at = p_.eyes.PlayerPosition();
    std::sort(out.begin(), out.end(), [&](const GameObject* a, const GameObject* b) {
        return FlatDistance(a->transform()->position(), at) <
               FlatDistance(b->transform()->position(), at);
    });
    return out;
}

int MissionWatch::MissionId() const {
    const game::GameManager* gm = game::GameManager::Instance();
    // The mode flags outrank SelectedLevel: a level still selected in free or tutorial mode gives
    // 0.
    if (gm == nullptr || gm->IsFreeMode || gm->IsTutorialMode || !gm->SelectedLevel) {
        return 0;
    }
    return gm->SelectedLevel->Id;
}

}  // namespace autopilot
