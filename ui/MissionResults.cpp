/*
 * Plays out the end of a mission as a chain of delayed steps, passed to ui_.Invoke by method name,
 * so those strings and the names must stay in step. A win runs from SetLevelCompleteNow through
 * the banner and LevelComplete, which pays, to SetLevelComplete, which shows the panel. A failure
 * or time-out pays first, may play an ending scene and then goes through CloseFailure. IsGameEnded
 * shuts out a second ending, and winning_ covers the gap before a win sets it. The earnings pass
 * to the count-up in fields of PlayUI, where EndEarnLast has to be read before anything is
 * credited.
 */
#include "ui/MissionResults.h"

#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "missions/DestroyGameObject.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using hud::SetActive;
using hud::SetText;

// Without a game manager the balance reads as 0, and Credit and EndGame do nothing, so the endings
// still run through their panels.
int Balance() {
    const GameManager* gm = hud::Game();
    return gm != nullptr ? gm->Currency : 0;
}

void Credit(int amount) {
    if (GameManager* gm = hud::Game()) {
        gm->UpdateCurrencyStatus(amount);
    }
}

// Saved at once: LevelComplete writes 1 and CreditFailure writes 0, both before they credit
// anything.
void WriteWon(engine::Runtime& runtime, int value) {
    if (engine::PlayerPrefs* prefs = hud::Prefs(runtime)) {
        prefs->SetInt(PrefKeys::Won, value);
        prefs->Save();
    }
}

// A missing game manager counts as a game still running.
bool GameEnded() {
    const GameManager* gm = hud::Game();
    return gm != nullptr && gm->IsGameEnded;
}

void EndGame() {
    if (GameManager* gm = hud::Game()) {
        gm->IsGameEnded = true;
    }
}

// A borrowed pointer, null when there is no manager or no level is selected; callers then use 0
// for the reward and the time limit.
const LevelItem* Level() {
    const GameManager* gm = hud::Game();
    return gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel.get() : nullptr;
}

// Gives 0 when no level is selected. In the rating test of SetLevelComplete that 0 counts as a
// multiple of three.
int MissionId() {
    const LevelItem* level = Level();
    return level != nullptr ? level->Id : 0;
}

}  // namespace

// Success ---------------------------------------------------------------------------------

void MissionResults::SetLevelCompleteNow() {
    // Raised before the first delay, so that a failure or time-out in the seconds before
    // LevelComplete is turned away. LevelComplete checks for an ended game again when its turn
    // comes.
    if (!GameEnded()) {
        winning_ = true;
    }
    ui_.Invoke("ShowMissionAccomplished", 1.0f);
}

// Sets the timetable of a win. Counted from SetLevelCompleteNow, the banner comes at 1.0 s,
// LevelComplete pays at 2.5 s, the banner leaves at 3.0 s and, outside the open city,
// SetLevelComplete follows at 3.5 s.
void MissionResults::ShowMissionAccomplished() {
    if (engine::GameObject* banner = ui_.missionAccomplished.get()) {
        banner->SetActive(true);
        hud::GroupOf(banner)->alpha = 1.0f;
    }
    ui_.Invoke("HideMissionAccomplished", 2.0f);
    const LevelsData* mission = LevelsData::Instance;
    // Requested before LevelComplete with the same 1.5 s delay; ShowEndAnimation itself checks
    // whether the mission has an ending scene.
    if (mission != nullptr && mission->levelID == 4) {
        ui_.Invoke("ShowEndAnimation", 1.5f);
    }
    // In the open city play goes on after a won call, so the controls stay on screen.
    if (!hud::FreeMode()) {
        ui_.PopUpOffPanel(ui_.PlayerControls.get());
        ui_.PopUpOffPanel(ui_.CarControls.get());
        ui_.PopUpOffPanel(ui_.MainPanel.get());
    }
    if (LevelManager* director = LevelManager::Instance) {
        SetActive(director->Arrow, false);
        SetActive(director->BlackIn, true);
    }
    ui_.Invoke("LevelComplete", 1.5f);
}

void MissionResults::HideMissionAccomplished() {
    ui_.PopUpOffPanel(ui_.missionAccomplished.get());
}

void MissionResults::ShowEndAnimation() {
    LevelsData* mission = LevelsData::Instance;
    if (mission == nullptr || !mission->IsEndAnimation || hud::FreeMode()) {
        return;
    }
    ui_.DisableEyeFire();
    SetActive(mission->missionEnd, true);
    SetActive(mission->missionReal, false);
    SetActive(ui_.MainPanel, false);
    SetActive(ui_.PlayerControls, false);
    ui_.Invoke("HideEndAnimation", 3.4f);
}

void MissionResults::HideEndAnimation() {
    if (LevelsData* mission = LevelsData::Instance) {
        SetActive(mission->missionEnd, false);
    }
}

// Pays for the win and fills in the figures of the success panel. It has three variants: the
// tutorial's fixed reward, a mission's reward with the unlock of the next one, and an open-city
// call, which pays but neither unlocks nor ends the game.
void MissionResults::LevelComplete() {
    if (GameEnded()) {
        return;
    }
    // In the open city only a call in progress is won, and once: a further report while its
    // reward shows (a wreck beyond the count) or after it pays nothing more.
    if (hud::FreeMode()) {
        const bool won = hud::IsActive(ui_.completeTaskReward);
        // Lowered on the early return as well: the open city does not set IsGameEnded, so a flag
        // left up would make LevelFailed and TimesUp ignore every later failure.
        winning_ = false;
        if (!ui_.callMissionIsActive || won) {
            return;
        }
    }
    engine::Runtime& rt = ui_.runtime();
    engine::PlayerPrefs* prefs = hud::Prefs(rt);
    WriteWon(rt, 1);
    if (hud::TutorialMode()) {
        SetText(ui_.EarningText, std::to_string(TutorialReward));
        SetText(ui_.totalEarningText, std::to_string(Balance()));
        // The balance before the credit is where the count-up begins. With 500 in hand and a drawn
        // time of 90, TotalEarnCalculate is 2090 and EndEarnNew 2590.
        ui_.EndEarnLast = static_cast<float>(Balance());
        // Both bounds are inclusive, so the tutorial's time comes out between 80 and 94. It
        // overwrites LevelTime, which is then credited and displayed like a real figure.
        std::uniform_int_distribution<int> extra(10, 24);
        ui_.LevelTime = extra(tutorialRandom_) + 70;
        {
            // Optional because there may be no store to batch on; the inner scope ends the batch
            // before the texts below are written.
            std::optional<engine::PlayerPrefs::Batch> win;
            if (prefs != nullptr) {
                win.emplace(*prefs);
            }
            Credit(TutorialReward);
            Credit(ui_.LevelTime);
        }
        SetText(ui_.TotalTimeTakeText, std::to_string(ui_.LevelTime) + " Sec");
        SetText(ui_.totalEarningTextSettings, std::to_string(Balance()));
        EndGame();
        ui_.counterCoin = static_cast<float>(TutorialReward);
        ui_.TimeReward = static_cast<float>(ui_.LevelTime);
        ui_.TotalEarnCalculate = static_cast<float>(ui_.LevelTime + TutorialReward);
        ui_.EndEarnNew = ui_.TotalEarnCalculate + ui_.EndEarnLast;
    } else {
        const LevelItem* level = Level();
        const int reward = level != nullptr ? level->MaxReward : 0;
        // LevelTime holds the seconds left, so a limit of 150 with 30 left gives 120 used. With a
        // reward of 500 the win then pays 620.
        const int used = (level != nullptr ? level->TimeSeconds : 0) - ui_.LevelTime;
        ui_.counterCoin = static_cast<float>(reward);
        ui_.TimeReward = static_cast<float>(used);
        ui_.TotalEarnCalculate = ui_.counterCoin + ui_.TimeReward;
        // Read before the credits below; afterwards the new earnings would be counted twice in
        // EndEarnNew.
        ui_.EndEarnLast = static_cast<float>(Balance());
        ui_.EndEarnNew = ui_.TotalEarnCalculate + ui_.EndEarnLast;
        SetText(ui_.totalEarningText, std::to_string(Balance()));
        SetText(ui_.EarningText, std::to_string(reward));
        SetText(ui_.taskRewardText, std::to_string(reward));
        {
            // The two credits and the next mission's unlock reach the store together.
            std::optional<engine::PlayerPrefs::Batch> win;
            if (prefs != nullptr) {
                win.emplace(*prefs);
            }
            Credit(reward);
            Credit(used);
            if (!hud::FreeMode()) {
                SaveGameStatus();
            }
        }
        SetText(ui_.TotalTimeTakeText, std::to_string(used) + " Sec");
        // Ending the game here would block the next call, since LevelComplete returns at once on
        // an ended game.
        if (!hud::FreeMode()) {
            EndGame();
        }
        if (LevelManager* director = LevelManager::Instance) {
            SetActive(director->carReady, false);
            SetActive(director->bikeReady, false);
        }
        SetActive(ui_.TethrinPlayerCamera, true);
        SetText(ui_.totalEarningTextSettings, std::to_string(Balance()));
        // Lifts the black picture that ShowMissionAccomplished switched on, shortly before
        // SetLevelComplete runs at 1.0 s.
        ui_.Invoke("SetBlackOff", 0.85f);
    }
    if (hud::FreeMode()) {
        ui_.CompleteTaskNow();
    } else {
        ui_.Invoke("SetLevelComplete", 1.0f);
    }
}

void MissionResults::SetBlackOff() {
    if (LevelManager* director = LevelManager::Instance) {
        SetActive(director->BlackIn, false);
        SetActive(director->BlackOut, true);
    }
}

void MissionResults::CanvasThroughActiveCamera() {
    engine::Canvas* canvas = ui_.UICanvas.get();
    const LevelManager* director = LevelManager::Instance;
    if (canvas == nullptr || director == nullptr) {
        return;
    }
    // The loop does not stop at the first match, so the last active camera in the list wins: the
    // third-person camera goes before the car, bike and board cameras. With none active the canvas
    // gets a null camera.
    engine::Camera* chosen = nullptr;
    for (const PlayUI::ObjectRef* object :
         {&director->HoverBoardCamera, &director->HoverBikeCamera, &director->HoverCarCamera,
          &director->ThirdPersonCamera}) {
        const engine::GameObject* o = object->get();
        if (o != nullptr && o->activeInHierarchy()) {
            if (auto* camera = o->GetComponent<engine::Camera>()) {
                chosen = camera;
            }
        }
    }
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = chosen;
}

void MissionResults::SetLevelComplete() {
    // 1. The interface draws through the camera in use.
    CanvasThroughActiveCamera();
    // 2. The clock stops.
    ui_.StopTimer();
    // 3. The first mission and every third one invite a rating instead, until one was given.
    engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime());
    const int rated = prefs != nullptr ? prefs->GetInt(PrefKeys::RateUs, 0) : 0;
    const int id = MissionId();
    // Missions 1, 3 and 6 skip this panel while no rating is stored, whereas 2, 4 and 5 show it.
    // The main panel further down opens in either case.
    if (rated != 0 || hud::TutorialMode() || (id != 1 && id % 3 != 0)) {
        SetActive(ui_.LevelCompletePanel, true);
    }
    // 4. The count-up, and 5. the panel.
    ui_.StartCalculation();
    SetActive(ui_.LevelCompleteMainPanel, true);
    // 6. The next mission unlocked (done with the credit already, so nothing is written twice).
    SaveGameStatus();
}

// saved_ is not lowered again in this class, so one object unlocks at most one mission, though
// both LevelComplete and SetLevelComplete call this. Without a game manager it stays false and a
// later call can still unlock.
void MissionResults::SaveGameStatus() {
    if (hud::TutorialMode() || saved_) {
        return;
    }
    if (GameManager* gm = hud::Game()) {
        saved_ = true;
        gm->UnlockNextLevel();
    }
}

void MissionResults::MissionCompleteCounter() {
    engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime());
    if (prefs == nullptr) {
        return;
    }
    const int wins = prefs->GetInt(PrefKeys::MCloginD, 0);
    if (wins == 5) {
        if (prefs->GetInt(PrefKeys::RateUs, 0) == 0) {
            SetActive(ui_.LevelCompleteRateUsPopUp, true);
        }
        prefs->SetInt(PrefKeys::MCloginD, 0);
    } else if (wins == 4) {
        prefs->SetInt(PrefKeys::MCloginD, 0);
    } else {
        prefs->SetInt(PrefKeys::MCloginD, wins + 1);
    }
    prefs->Save();
}

// Failure and time-out ------------------------------------------------------------------

void MissionResults::CreditFailure() {
    // The text and EndEarnLast both take the balance before the credit. With a limit of 120 and 45
    // seconds left, 75 were used, so 85 is credited on top of it.
    WriteWon(ui_.runtime(), 0);
    SetText(ui_.failtotalEarnings, std::to_string(Balance()));
    const LevelItem* level = Level();
    ui_.counterCoin = static_cast<float>(FailureReward);
    ui_.TimeReward =
        static_cast<float>((level != nullptr ? level->TimeSeconds : 0) - ui_.LevelTime);
    ui_.TotalEarnCalculate = ui_.counterCoin + ui_.TimeReward;
    ui_.EndEarnLast = static_cast<float>(Balance());
    ui_.EndEarnNew = ui_.TotalEarnCalculate + ui_.EndEarnLast;
    Credit(static_cast<int>(ui_.TotalEarnCalculate));
}

void MissionResults::LevelFailed() {
    // Has to come before CreditFailure, or a second report of the same failure would pay again.
    if (GameEnded() || winning_) {
        return;
    }
    CreditFailure();
    // Ended from here on, also during an ending animation: the clock running out meanwhile
    // must not pay a second time.
    EndGame();
    SetText(ui_.failedHeaderTxt1, "MISSION FAILED");
    SetText(ui_.failedHeaderTxt2, "Better luck next time!");
    SetActive(ui_.LevelFailPanel, true);
    LevelsData* mission = LevelsData::Instance;
    // On a failure just mission 7 plays its ending, while TimesUp plays one for any mission
    // flagged IsEndAnimation.
    if (mission != nullptr && mission->IsEndAnimation && mission->levelID == 7 &&
        !ui_.showLvl8EndMission) {
        // The explosion ending: the bombs go off before the panel comes.
        SetActive(mission->missionEnd, true);
        SetActive(ui_.MainPanel, false);
        SetActive(ui_.blastPanal, true);
        // Entries already destroyed read as null and are passed over.
        for (const PlayUI::ObjectRef& target : mission->PeopleToHit) {
            if (engine::GameObject* o = target.get()) {
                if (auto* bomb = o->GetComponent<DestroyGameObject>()) {
                    bomb->DestroyCar();
                }
            }
        }
        ui_.Invoke("SetLevelFailedAfterAnimation", 10.0f);
        return;
    }
    SetLevelFailedAfterAnimation();
}

// The argument then names the method that ui_ runs a second later, once the panels have changed
// over: SetLevelFail or SetTimesUp.
void MissionResults::CloseFailure(bool scream, const char* then) {
    if (const LevelManager* director = LevelManager::Instance) {
        // SelectedMission counts from 1 and the list from 0. A value of 0 gives index -1, which
        // the range check drops before the cast to an unsigned type.
        const int index = director->SelectedMission - 1;
        if (index >= 0 && static_cast<size_t>(index) < director->Missions.size()) {
            SetActive(director->Missions[static_cast<size_t>(index)], false);
        }
    }
    SetActive(ui_.MainPanel, false);
    if (scream) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayScreamSound();
        }
    }
    ui_.PopUpOffPanel(ui_.PlayerControls.get());
    ui_.PopUpOffPanel(ui_.CarControls.get());
    ui_.PopUpOnPanel(ui_.LevelFailPanel.get());
    // Both callers' paths have already ended the game; setting the flag again changes nothing.
    EndGame();
    ui_.Invoke(then, 1.0f);
}

void MissionResults::SetLevelFailedAfterAnimation() {
    CloseFailure(true, "SetLevelFail");
}

void MissionResults::SetLevelFail() {
    ui_.StartCoroutine("CountUpToTarget");
    ui_.PopUpOnPanel(ui_.LevelFailPanel.get());
}

void MissionResults::TimesUp() {
    if (GameEnded() || winning_) {
        return;
    }
    CreditFailure();
    const LevelsData* mission = LevelsData::Instance;
    const LevelManager* director = LevelManager::Instance;
    // The coin missions count as won once something was collected.
    if (mission != nullptr && (mission->levelID == 6 || mission->levelID == 12) &&
        director != nullptr && director->CashCollected > 25) {
        // Leaves before EndGame, because LevelComplete would find the game ended and drop the win.
        ui_.SetLevelCompleteNow();
        return;
    }
    EndGame();
    SetText(ui_.failedHeaderTxt1, "TIME'S UP");
    SetText(ui_.failedHeaderTxt2, "The clock ran out before the job was done.");
    SetActive(ui_.LevelFailPanel, true);
    if (mission != nullptr && mission->IsEndAnimation) {
        SetActive(mission->missionEnd, true);
        SetActive(ui_.MainPanel, false);
        SetActive(ui_.PlayerControls, false);
        SetActive(ui_.blastPanal, true);
        // The first child of the ending scene holds the pieces, matched to PeopleToHit by index:
        // if entry 2 is gone, child 2 is hidden. Both lists must therefore keep the same order;
        // entries beyond the last child are skipped.
        const engine::GameObject* ending = mission->missionEnd.get();
        const engine::Transform* pieces = ending != nullptr && ending->transform()->childCount() > 0
                                              ? ending->transform()->GetChild(0)
                                              : nullptr;
        for (size_t i = 0; i < mission->PeopleToHit.size(); ++i) {
            if (engine::GameObject* o = mission->PeopleToHit[i].get()) {
                if (auto* target = o->GetComponent<DestroyGameObject>()) {
                    target->DestroyWithMoreDelay();
                }
            } else if (pieces != nullptr && static_cast<int>(i) < pieces->childCount()) {
                // What was already dealt with does not blow up in the ending either.
                pieces->GetChild(static_cast<int>(i))->gameObject()->SetActive(false);
            }
        }
        // The ending gets 6 seconds before the panel, against 10 in LevelFailed.
        ui_.Invoke("SetLevelFailedAfterAnimationTimeUp", 6.0f);
        return;
    }
    CloseFailure(false, "SetTimesUp");
}

void MissionResults::SetLevelFailedAfterAnimationTimeUp() {
    SetActive(ui_.blastPanal, false);
    CloseFailure(false, "SetTimesUp");
}

void MissionResults::SetTimesUp() {
    ui_.PopUpOnPanel(ui_.LevelFailPanel.get());
    ui_.StartCoroutine("CountUpToTarget");
}

}  // namespace game
