/*
 * Turns a vehicle's trigger contacts into mission progress. Coins raise the CashCollected total
 * shared through LevelManager, which CheckLevel compares with the selected level's target.
 * Checkpoints advance this collector's own CurrentCheckPoint through a list copied from
 * LevelsData. SetCheckPoints has to run before that walk can move, because until then
 * TotalCheckPoints is 0.
 */
#include "missions/CollectCoins.h"

#include "audio/SoundManager.h"
#include "core/LevelItem.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "missions/ObjectiveReport.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using engine::GameObject;

// Starting from 0, coins alone reach only multiples of 50, so a CashToCollect of 500 is met by the
// tenth coin.
constexpr int kCoinValue = 50;

// A reference that resolves to nothing is skipped, which lets CheckPointAt answer a bad index with
// an empty one.
void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

}  // namespace

CollectCoins::CollectCoins() {
    Bind("SetCheckPoints", &CollectCoins::SetCheckPoints);
    Bind("CheckLevel", &CollectCoins::CheckLevel);
    Bind("UpdateNextCheckPoints", &CollectCoins::UpdateNextCheckPoints);
}

void CollectCoins::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    GameObject& touched = *other->gameObject();
    // A vehicle touches with several colliders: once a coin or checkpoint has gone out in
    // this step, the vehicle's other colliders find nothing there.
    if (!touched.activeInHierarchy()) {
        return;
    }
    if (touched.CompareTag("Coin")) {
        CollectCoin(touched);
    } else if (touched.CompareTag("CheckPoint")) {
        ReachCheckPoint(touched);
    }
}

void CollectCoins::CollectCoin(GameObject& coin) {
    coin.SetActive(false);
    if (engine::ParticleSystem* sparkle = CoinParticle.get()) {
        sparkle->Play();
    }
    if (LevelManager* director = LevelManager::Instance) {
        director->CashCollected += kCoinValue;
    }
    if (PlayUI* hud = PlayUI::Instance) {
        hud->UpdateCashCollectedText();
    }
    // Runs after the addition, since it compares the new total.
    CheckLevel();
}

void CollectCoins::ReachCheckPoint(GameObject& checkPoint) {
    PlayUI* hud = PlayUI::Instance;
    // The special checkpoint wins at once, and the walk still moves on below.
    if (checkPoint.name == "CheckPoint212" && hud != nullptr) {
        hud->LevelComplete();
    }
    if (objective::InTutorial()) {
        // The tutorial's checkpoint is removed outright and the indexed walk is left alone, so
        // CurrentCheckPoint does not change here.
        runtime().Destroy(&checkPoint);
        if (LevelManager* director = LevelManager::Instance) {
            Show(director->Arrow, false);
        }
        if (hud != nullptr) {
            hud->EnableEyeFireButton();
        }
    } else {
        UpdateNextCheckPoints();
    }
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySuccess();
    }
}

void CollectCoins::SetCheckPoints() {
    CheckPoints.clear();
    if (const LevelsData* mission = LevelsData::Instance) {
        CheckPoints = mission->CheckPoints;
    }
    // The walk's length comes from the descriptor's list, not from the level item's
    // TotalCheckPoints. With no descriptor it is 0 and UpdateNextCheckPoints switches nothing.
    TotalCheckPoints = static_cast<int>(CheckPoints.size());
    CurrentCheckPoint = 0;
}

void CollectCoins::CheckLevel() {
    const LevelItem* level = objective::SelectedLevel();
    const LevelManager* director = LevelManager::Instance;
    // The match is exact: with a target of 150 the third coin completes the level, while a total
    // of 200 no longer matches.
    if (level == nullptr || director == nullptr ||
        level->CashToCollect != director->CashCollected) {
        return;
    }
    if (PlayUI* hud = PlayUI::Instance) {
        hud->SetLevelCompleteNow();
    }
}

void CollectCoins::UpdateNextCheckPoints() {
    PlayUI* hud = PlayUI::Instance;
    // 1. The checkpoint reached goes out and the next one comes on; the last one wins.
    if (CurrentCheckPoint < TotalCheckPoints) {
        if (hud != nullptr) {
            hud->UpdateCheckPointsText();
        }
        Show(CheckPointAt(CurrentCheckPoint), false);
        // With three checkpoints the index goes 0, 1, 2, 3. The first two contacts light the next
        // checkpoint, and the third makes index and total equal and completes the level.
        ++CurrentCheckPoint;
        if (CurrentCheckPoint == TotalCheckPoints) {
            if (hud != nullptr) {
                hud->SetLevelCompleteNow();
            }
        } else {
            Show(CheckPointAt(CurrentCheckPoint), true);
        }
    }
    // 2. The guidance arrow looks for what is next.
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->UpdateArrowTarget();
    }
    // 3. With one checkpoint left the mission shows its real set-up.
    if (CurrentCheckPoint + 1 == TotalCheckPoints) {
        if (LevelsData* mission = LevelsData::Instance) {
            mission->StartMissionNow();
        }
    }
}

engine::Ref<GameObject> CollectCoins::CheckPointAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < CheckPoints.size()
               ? CheckPoints[static_cast<size_t>(index)]
               : engine::Ref<GameObject>();
}

}  // namespace game
