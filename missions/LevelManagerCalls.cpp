// The director's side of the open city's call missions: a random mission set-up copied into
// the city, started when the call is accepted, removed when it is declined or won.
#include <algorithm>
#include <random>
#include <string>

#include "core/GameManager.h"
#include "hero/DrawLineRenderer.h"
#include "hero/GlacivarPlayer.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/CollectCoins.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "missions/MissionSelection.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

// An empty reference is skipped, so callers can pass scene objects that were never assigned
// without checking them first.
void SetActive(const ObjectRef& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

// With no game manager the answer is false, so the caller takes the career path, fades included.
bool IsFree() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->IsFreeMode;
}

void SetDriving(bool value) {
    if (PlayUI* hud = PlayUI::Instance) {
        hud->IsDriving = value;
    }
}

// The calls draw from the first twelve templates at most.
constexpr size_t kCallChoices = 12;

}  // namespace

// Prepares a call without starting it: draws a template, builds its copy switched off, then points
// the game manager's SelectedLevel and the director's SelectedMission at the copy's mission.
// StarOpenWorldLevel later switches that copy on, and DestroyOnDecline removes it.
void LevelManager::SetOpenWorldChallenge() {
    engine::Runtime& rt = runtime();
    if (missionPrefabs.empty()) {
        engine::Log::Warning("MISSION", "no call-mission templates to offer");
        return;
    }
    // A list shorter than twelve is drawn from as it is, never past its end.
    const size_t choices = std::min(kCallChoices, missionPrefabs.size());
    // Both ends of the distribution are inclusive, hence the minus one: 30 templates give 0 to 11,
    // 5 templates give 0 to 4. An empty list would make the range 0 to -1, which is not allowed,
    // so it has to be turned away above.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(choices) - 1);
    const std::string& name = missionPrefabs[static_cast<size_t>(pick(callRandom_))];
    const engine::Prefab* prefab = engine::Resources::Of(rt).Find(name);
    if (prefab == nullptr) {
        engine::Log::Warning("MISSION", "no call-mission template named " + name);
        return;
    }
    // The copy waits, switched off, until the call is accepted.
    rt.BeginBuild();
    engine::GameObject* copy = rt.Instantiate(*prefab);
    copy->SetActive(false);
    rt.EndBuild();
    copy->transform()->SetRotation(engine::Quaternion::identity());
    // Recorded before the descriptor is checked, so that DestroyOnDecline can still remove a copy
    // that turns out to have none.
    currentLevelObj = copy;
    const LevelsData* mission = copy->GetComponent<LevelsData>();
    if (mission == nullptr) {
        engine::Log::Warning("MISSION", name + " has no mission descriptor");
        return;
    }
    GameManager* gm = GameManager::Instance();
    // Mission ids count from 1 and the catalogue from 0, so id 12 reads entry 11. An id of 0 gives
    // -1, which the sign test must reject before the cast turns it into a huge index.
    const int index = mission->levelID - 1;
    if (gm != nullptr && index >= 0 && static_cast<size_t>(index) < gm->LevelsDataList.size()) {
        gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(index)];
    } else {
        engine::Log::Warning("MISSION", name + " names mission " +
                                            std::to_string(mission->levelID) +
                                            ", which the catalogue lacks");
    }
    // A StartOpenWorldNow still waiting from an earlier call would otherwise resume with the
    // SelectedMission set on the next line.
    StopAllCoroutines();
    SelectedMission = mission->levelID;
    // These four are the missions StartOpenWorldNow starts in a vehicle. SelectedLevel shares its
    // record with the catalogue, so the count of 1 stays there after the call is over.
    if (gm != nullptr && gm->SelectedLevel &&
        (SelectedMission == 3 || SelectedMission == 9 || SelectedMission == 10 ||
         SelectedMission == 12)) {
        gm->SelectedLevel->TotalCarsToHit = 1;
    }
}

// The copy is switched on first because its LevelsData registers itself as Instance on waking, and
// the routine reads the mission id from there after its opening wait.
void LevelManager::StarOpenWorldLevel() {
    SetActive(currentLevelObj, true);
    StartCoroutine("StartOpenWorldNow");
}

void LevelManager::DisableCutSceneCamera() {
    Invoke("CameraAnimationDisableOpenWorld", 7.0f);
}

// The descriptor is looked up when the delay ends, not when it was set. If the call's group has
// been destroyed by then, its OnDestroy has cleared Instance and nothing happens.
void LevelManager::CameraAnimationDisableOpenWorld() {
    if (LevelsData* mission = LevelsData::Instance) {
        SetActive(mission->CameraPath, false);
        SetActive(mission->StartCamera, false);
    }
}

// Runs for 5.5 s in all: 5 s of opening, then two waits of 0.25 s around the fade. The hero is
// moved and the cameras are switched before the first short wait, so in career mode this happens
// behind the black screen.
engine::Routine LevelManager::StartOpenWorldNow() {
    // 1. The call's own opening plays first.
    co_await engine::Seconds(5.0);
    // 2. The hero at the mission's start, riding where the mission starts riding.
    const bool free = IsFree();
    if (!free) {
        SetActive(BlackIn, true);
    }
    const GameManager* gm = GameManager::Instance();
    // Hero ids count from 1, so id 3 becomes model 2; with no manager or no chosen hero the first
    // model is used.
    const int chosen = gm != nullptr && gm->SelectedHero ? gm->SelectedHero->Id - 1 : 0;
    // HeroModelIndex answers 0 even for an empty list, so the list must be known to have an entry
    // before it is indexed.
    if (!GlacivarPlayers.empty()) {
        SelectedHero = MissionSelection::HeroModelIndex(chosen, GlacivarPlayers.size());
        SelectedGlacivarPlayer = GlacivarPlayers[static_cast<size_t>(SelectedHero)];
    }
    // Start positions are stored by mission id less one: mission 7 uses entry 6. The range tests
    // below come before the entry is read, and a missing or unset entry leaves the hero where he
    // stands.
    const int start = SelectedMission - 1;
    if (engine::GameObject* hero = SelectedGlacivarPlayer.get();
        hero != nullptr && start >= 0 &&
        static_cast<size_t>(start) < MissionStartPositions.size() &&
        MissionStartPositions[static_cast<size_t>(start)]) {
        const engine::Transform* pose =
            MissionStartPositions[static_cast<size_t>(start)]->transform();
        hero->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    }
    const LevelsData* mission = LevelsData::Instance;
    // Without an active descriptor the id is 0, which matches none of the special cases and leads
    // to the start on foot.
    const int id = mission != nullptr ? mission->levelID : 0;
    const bool inCar = id == 3 || id == 10 || id == 12;
    if (id == 9 || inCar) {
        SetHero();
        const ObjectRef& ready = id == 9 ? bikeReady : carReady;
        // The seated hero is the vehicle's second child, so the line is moved to it only when
        // there are at least two children.
        if (DrawLineRenderer* line = DrawLineRenderer::instance;
            line != nullptr && ready && ready->transform()->childCount() > 1) {
            line->characterObj = ready->transform()->GetChild(1)->gameObject();
        }
        SetActive(ThirdPersonCamera, false);
        SetActive(SelectedGlacivarPlayer, false);
        SetDriving(true);
    } else if (id == 14) {
        // Mission 14 hides the walking hero and his camera as the vehicle missions do, but driving
        // stays off, and step 4 treats it like a mission on foot.
        SetHero();
        SetActive(ThirdPersonCamera, false);
        SetActive(SelectedGlacivarPlayer, false);
        SetDriving(false);
    } else if (id == 5 || id == 6) {
        SetDriving(false);
        SetHero();
    } else {
        SetDriving(false);
    }
    co_await engine::Seconds(0.25);
    // 3. Back from black.
    if (!free) {
        SetActive(BlackIn, false);
        SetActive(BlackOut, true);
    }
    co_await engine::Seconds(0.25);
    // 4. The vehicle's controls, or the mission's targets for the hero, arrow and vehicles.
    if (id == 9 || inCar) {
        if (PlayUI* hud = PlayUI::Instance) {
            SetActive(hud->CarControls, true);
        }
    } else {
        SetArrow();
        engine::GameObject* hero = SelectedGlacivarPlayer.get();
        // The chosen model's own component comes first; the registered instance only stands in
        // when the model is missing or lacks one.
        GlacivarPlayer* walker = hero != nullptr ? hero->GetComponent<GlacivarPlayer>() : nullptr;
        if (walker == nullptr) {
            walker = GlacivarPlayer::Instance;
        }
        if (walker != nullptr) {
            walker->SetCheckPoints();
        }
        if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
            arrow->SetTotalTargets();
        }
        for (const engine::Ref<CollectCoins>* collector :
             {&car, &bike, &hover, &car1, &bike2, &hover3}) {
            if (CollectCoins* c = collector->get()) {
                c->SetCheckPoints();
            }
        }
        if (!free) {
            SetActive(BlackOut, false);
        }
    }
}

// Serves a declined call and is also the first step of a won one. It can be called with no copy
// present. SelectedMission keeps its value, so mission 4 also switches off Missions[3], while 0
// gives -1 and touches nothing.
void LevelManager::DestroyOnDecline() {
    if (engine::GameObject* copy = currentLevelObj.get()) {
        runtime().Destroy(copy);
    }
    currentLevelObj = nullptr;
    const int index = SelectedMission - 1;
    if (index >= 0 && static_cast<size_t>(index) < Missions.size()) {
        SetActive(Missions[static_cast<size_t>(index)], false);
    }
}

void LevelManager::CompleteOpenWorldLevel() {
    DestroyOnDecline();
    SetActive(ThirdPersonCamera, true);
    SetActive(SelectedGlacivarPlayer, true);
    // A hero who fell while the won call's banner showed (the win stands then) gets up again:
    // the roaming goes on, and a fallen hero could never move again.
    if (engine::GameObject* hero = SelectedGlacivarPlayer.get()) {
        if (auto* kit = hero->GetComponent<engine::ThirdPersonController>()) {
            kit->Revive();
        }
    }
    FollowHero(false);
    // The tallies are cleared before the HUD is looked up, so they restart from zero even when
    // there is no HUD and the method returns early.
    TotalCarsHitted = 0;
    TotalEnemiesKilled = 0;
    PlayUI* hud = PlayUI::Instance;
    if (hud == nullptr) {
        return;
    }
    SetActive(hud->GetInCarButton, false);
    SetActive(hud->GetOnHoverBikeButton, false);
    SetActive(hud->GetOnHoverBoardButton, false);
    SetActive(hud->CarControls, false);
    SetActive(hud->PlayerControls, true);
    hud->PopUpOffPanel(hud->CarControls.get());
    hud->PopUpOnPanel(hud->PlayerControls.get());
    // Undoes the driving state that StartOpenWorldNow sets for missions 3, 9, 10 and 12.
    hud->IsDriving = false;
}

}  // namespace game
