#include "ui/CallMissions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "services/AdsLoader.h"
#include "ui/HudTools.h"
#include "ui/MissionBriefing.h"
#include "ui/ObjectiveCounter.h"
#include "ui/PlayUI.h"

namespace game {

namespace {

// The task as the caller reads it: the typewriter skips the mission's heading in free
// roaming, and the line break and spaces that follow the heading in the catalogue go too.
std::string CallStory(const std::string& description) {
    const size_t heading = std::min(MissionBriefing::HeadingLength, description.size());
    size_t task = heading;
    while (task < description.size() &&
           (description[task] == ' ' || description[task] == '\n' || description[task] == '\r')) {
        ++task;
    }
    return description.substr(0, heading) + description.substr(task);
}

bool InCatalogue(const LevelsData* mission) {
    const GameManager* gm = hud::Game();
    return mission != nullptr && gm != nullptr && mission->levelID >= 1 &&
           static_cast<size_t>(mission->levelID) <= gm->LevelsDataList.size();
}

}  // namespace

bool CallMissions::IsRinging() const {
    return hud::IsActive(ui_.callMissionPanal);
}

bool CallMissions::TimerRuns() const {
    const GameManager* gm = hud::Game();
    // Besides a call in progress and the open map, the shop and a free roaming that ended
    // in the harbour hold the offers back: nobody takes a call there.
    return gm != nullptr && gm->IsFreeMode && !gm->IsGameEnded && !ui_.callMissionIsActive &&
           !ui_.isMapShown && !hud::IsActive(ui_.ShopPanel);
}

void CallMissions::Tick() {
    if (!TimerRuns()) {
        return;
    }
    // Game time: the timer stands still while the game is paused.
    ui_.openWorldTimeCalculator += ui_.runtime().time().deltaTime;
    if (ui_.openWorldTimeCalculator > OfferSeconds) {
        StartCallMission();
        ui_.openWorldTimeCalculator = 0.0f;
    }
}

void CallMissions::StartCallMission() {
    LevelManager* director = LevelManager::Instance;
    hud::SetActive(ui_.callMissionPanal, true);
    ui_.callMissionIsActive = true;
    if (director != nullptr) {
        director->SetOpenWorldChallenge();
    }
    // No template to copy (none made for this city yet, or a broken one: no descriptor, or a
    // mission the catalogue lacks, whose task and reward would be another's): nothing rings.
    engine::GameObject* copy = director != nullptr ? director->currentLevelObj.get() : nullptr;
    if (copy == nullptr || !InCatalogue(copy->GetComponent<LevelsData>())) {
        if (!warned_) {
            engine::Log::Warning("HUD", "no call mission to offer in this city");
            warned_ = true;
        }
        if (director != nullptr && copy != nullptr) {
            director->DestroyOnDecline();
        }
        hud::SetActive(ui_.callMissionPanal, false);
        ui_.callMissionIsActive = false;
        return;
    }
    // The texts are emptied before the typewriter starts (inside), so the task keeps its
    // first letter.
    setOpenWorldDescription();
}

void CallMissions::setOpenWorldDescription() {
    const GameManager* gm = hud::Game();
    const std::string description =
        gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel->Description : "";
    ui_.story = hud::FreeMode() ? CallStory(description) : description;
    if (!hud::FreeMode()) {
        hud::SetActive(ui_.MissionDescriptionPanel, true);
        ui_.Invoke("DisableDescription", 7.0f);
    }
    hud::SetText(ui_.MissionDescriptionText, "");
    hud::SetText(ui_.callMissionText, "");
    ui_.StopCoroutine("PlayText");
    ui_.StartCoroutine("PlayText");
}

void CallMissions::AccpetCallMission() {
    // Only a ringing call can be taken, and only once.
    if (!IsRinging()) {
        return;
    }
    hud::PlayClick();
    ui_.StopCoroutine("PlayText");
    if (LevelManager* director = LevelManager::Instance) {
        director->StarOpenWorldLevel();
        director->DisableCutSceneCamera();
    }
    hud::SetActive(ui_.callMissionPanal, false);
    SetControlsValue();
}

void CallMissions::SetControlsValue() {
    ui_.briefing().StepControlsAside();
    hud::SetActive(ui_.MissionDescriptionPanel, true);
    hud::SetText(ui_.MissionDescriptionText, "");
    hud::SetText(ui_.callMissionText, "");
    ui_.StopCoroutine("PlayText");
    ui_.StartCoroutine("PlayText");
    ui_.CancelInvoke("DisableDescription");
    ui_.Invoke("DisableDescription", 8.0f);
}

void CallMissions::DeclineCallMission() {
    if (!IsRinging()) {
        return;
    }
    hud::PlayClick();
    ui_.StopCoroutine("PlayText");
    hud::SetActive(ui_.callMissionPanal, false);
    ui_.callMissionIsActive = false;
    if (LevelManager* director = LevelManager::Instance) {
        director->DestroyOnDecline();
    }
}

void CallMissions::CompleteTaskNow() {
    // The finished mission's counter is read before its set-up goes.
    const std::optional<ObjectiveCounter::Kind> kind =
        ObjectiveCounter::FirstKind(LevelsData::Instance);
    hud::SetActive(ui_.completeTaskReward, true);
    if (LevelManager* director = LevelManager::Instance) {
        director->CompleteOpenWorldLevel();
    }
    if (AdsLoader* ads = AdsLoader::instance) {
        ads->GameOver_NextAds();
    }
    if (kind) {
        ui_.counter().Clear(*kind);
    }
    // The director has set its car and people counts back to 0; their counters follow, or a
    // car or person stopped during this call but not its objective (a guard frozen on the way)
    // would show in the next call's counter, full while the mission still waits for one more.
    ui_.counter().Clear(ObjectiveCounter::Kind::Cars);
    ui_.counter().Clear(ObjectiveCounter::Kind::Enemies);
}

void CallMissions::CloseOpenWorldMission() {
    hud::PlayClick();
    ui_.openWorldTimeCalculator = 0.0f;
    ui_.callMissionIsActive = false;
    hud::SetActive(ui_.completeTaskReward, false);
}

}  // namespace game
