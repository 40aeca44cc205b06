/*
 * Keeps the mission's objective count and its text in the top bar. The class stores no numbers of
 * its own: progress lives in PlayUI fields and totals come from the selected level, so each text
 * is built afresh from both. Show, Advance and Clear all end in Write, and a change made directly
 * to a progress field stays off screen until one of them runs.
 */
#include "ui/ObjectiveCounter.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "missions/LevelsData.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {

// The order of the tests decides when several flags are set: a mission with both checkpoints and
// cars counts checkpoints.
std::optional<ObjectiveCounter::Kind> ObjectiveCounter::FirstKind(const LevelsData* mission) {
    if (mission == nullptr) {
        return std::nullopt;
    }
    if (mission->IsCheckPointLevel) {
        return Kind::CheckPoints;
    }
    if (mission->IsCarsHitLevel) {
        return Kind::Cars;
    }
    if (mission->IsEnemyHitLevel) {
        return Kind::Enemies;
    }
    if (mission->IsHelicopterHitLevel) {
        return Kind::Helicopter;
    }
    if (mission->IsStuntLevel) {
        return Kind::Cash;
    }
    return std::nullopt;
}

std::string ObjectiveCounter::Format(int progress, int total) {
    return std::to_string(progress) + "/" + std::to_string(total);
}

// Without a selected level the total is 0, so a text can read "2/0"; the helicopter's 1 does not
// depend on a level.
int ObjectiveCounter::Total(Kind kind) const {
    if (kind == Kind::Helicopter) {
        return 1;  // one helicopter whatever the catalogue says
    }
    const GameManager* gm = hud::Game();
    if (gm == nullptr || !gm->SelectedLevel) {
        return 0;
    }
    const LevelItem& level = *gm->SelectedLevel;
    switch (kind) {
        case Kind::CheckPoints:
            return level.TotalCheckPoints;
        case Kind::Cars:
            return level.TotalCarsToHit;
        case Kind::Enemies:
            return level.TotalPeopleToHit;
        case Kind::Cash:
            return level.CashToCollect;
        // Already answered at the top; listed so that the switch names every kind.
        case Kind::Helicopter:
            break;
    }
    return 1;
}

namespace {

// The progress field of a kind, for a const or a mutable interface alike.
template <class UI>
auto& FieldOf(UI& ui, ObjectiveCounter::Kind kind) {
    // Cash leaves the switch by break and takes the return at the end, which gives the function a
    // result on every path.
    switch (kind) {
        case ObjectiveCounter::Kind::CheckPoints:
            return ui.CurrentCheckPoint;
        case ObjectiveCounter::Kind::Cars:
            return ui.CurrentCarHit;
        case ObjectiveCounter::Kind::Enemies:
            return ui.CurrentEnemyHit;
        case ObjectiveCounter::Kind::Helicopter:
            return ui.CurrentHelicoperHit;
        case ObjectiveCounter::Kind::Cash:
            break;
    }
    return ui.CurrentCashCollected;
}

}  // namespace

int& ObjectiveCounter::ProgressField(Kind kind) {
    return FieldOf(ui_, kind);
}

int ObjectiveCounter::Progress(Kind kind) const {
    // A const method does not make the object behind a reference const, hence the cast, which
    // picks the read-only form of FieldOf.
    return FieldOf(static_cast<const PlayUI&>(ui_), kind);
}

void ObjectiveCounter::Write(Kind kind) {
    const std::string text = Format(Progress(kind), Total(kind));
    switch (kind) {
        case Kind::CheckPoints:
            hud::SetText(ui_.TotalCheckPointsText, text);
            break;
        case Kind::Cars:
            hud::SetText(ui_.TotalCarsToHitText, text);
            break;
        case Kind::Enemies:
            hud::SetText(ui_.TotalEnemiesToHitText, text);
            break;
        case Kind::Helicopter:
            hud::SetText(ui_.TotalHelicopterToHitText, text);
            break;
        case Kind::Cash:
            hud::SetText(ui_.TotalCashCollectedText, text);
            break;
    }
}

void ObjectiveCounter::Show(const LevelsData* mission) {
    const std::optional<Kind> kind = FirstKind(mission);
    if (!kind) {
        return;
    }
    // Indexed by the value of Kind, so the pictures must stand in the enum's order, here and in
    // Clear.
    const PlayUI::ObjectRef* images[] = {&ui_.CheckPointImage, &ui_.CarsHitImage,
                                         &ui_.EnemiesHitImage, &ui_.HeliopterHitImage,
                                         &ui_.CashCollectImage};
    hud::SetActive(*images[static_cast<int>(*kind)], true);
    Write(*kind);
}

// Progress is not capped at the total, and reaching it triggers nothing here. Cash at 100 of 500
// moves to "150/500"; the other kinds go up by one.
void ObjectiveCounter::Advance(Kind kind) {
    if (kind == Kind::Cash) {
        ui_.CurrentCashCollected += 50;
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySuccess();
        }
    } else {
        ProgressField(kind) += 1;
    }
    Write(kind);
}

// Works on a kind that is not showing too. The total is read again, so a cleared counter reads
// "0/5", for example, and not an empty text.
void ObjectiveCounter::Clear(Kind kind) {
    const PlayUI::ObjectRef* images[] = {&ui_.CheckPointImage, &ui_.CarsHitImage,
                                         &ui_.EnemiesHitImage, &ui_.HeliopterHitImage,
                                         &ui_.CashCollectImage};
    hud::SetActive(*images[static_cast<int>(kind)], false);
    ProgressField(kind) = 0;
    Write(kind);
}

}  // namespace game
