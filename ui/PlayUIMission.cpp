// PlayUI's operations of a mission under way and of its results, each handed to its panel.
#include <string>

#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/ControlLayout.h"
#include "ui/ControlPanels.h"
#include "ui/HudTools.h"
#include "ui/MissionBriefing.h"
#include "ui/MissionCountdown.h"
#include "ui/MissionResults.h"
#include "ui/ObjectiveCounter.h"
#include "ui/PlayUI.h"
#include "ui/ResultsCountUp.h"
#include "ui/ResultsNavigation.h"
#include "ui/RewardOffers.h"
#include "ui/RopeStock.h"

namespace game {

using Kind = ObjectiveCounter::Kind;

// Turns mission calls from the scene and other gameplay components into calls on the panel objects
// PlayUI owns, from the briefing to the results and the way out of them. The panel pointers are
// used without a check, so the panels have to exist before an operation here is called. Timed work
// is started and stopped by string on PlayUI itself, whose routine methods return the routine of
// the panel concerned. A few operations do their own work instead, such as the kill check that
// ends a mission, the start of the results count-up and the freeze of game time.
void PlayUI::PopUpOnPanel(engine::GameObject* panel) {
    hud::Fade(panel, 1.0f, 1.0f);
}

void PlayUI::PopUpOffPanel(engine::GameObject* panel) {
    hud::Fade(panel, 0.0f, 1.0f);
}

// Briefing ------------------------------------------------------------------------------------

void PlayUI::SetMissionDescription() {
    briefing_->Show();
}
void PlayUI::DisableDescription() {
    briefing_->Hide();
}
engine::Routine PlayUI::PlayText() {
    return briefing_->PlayText();
}

// Objective counter ---------------------------------------------------------------------------

void PlayUI::UpdateCheckPointsText() {
    counter_->Advance(Kind::CheckPoints);
}
void PlayUI::UpdateCarsHitText() {
    counter_->Advance(Kind::Cars);
}
void PlayUI::UpdateEnemiesHitText() {
    counter_->Advance(Kind::Enemies);
}
void PlayUI::UpdateHelicopterHitText() {
    counter_->Advance(Kind::Helicopter);
}
void PlayUI::UpdateCashCollectedText() {
    counter_->Advance(Kind::Cash);
}

// Records one defeated enemy and ends the mission on the call that reaches the target. With
// TotalPeopleToHit at 5 and a tally of 4, this call makes 5 and completes the level; a further
// call makes 6, which no longer matches, so completion is not triggered again here. A target of 0
// is not met by counting up from 0, since the first call already gives 1.
void PlayUI::CheckLevel() {
    // The on-screen count comes first, so it advances even when there is no LevelManager to keep
    // the tally.
    UpdateEnemiesHitText();
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr) {
        return;
    }
    // This tally lives on LevelManager, apart from the counter panel. It has to grow before the
    // comparison, or the last enemy would be missed.
    director->TotalEnemiesKilled += 1;
    const GameManager* gm = hud::Game();
    if (gm != nullptr && gm->SelectedLevel &&
        director->TotalEnemiesKilled == gm->SelectedLevel->TotalPeopleToHit) {
        SetLevelCompleteNow();
    }
}

// Countdown, first-mission help and rope --------------------------------------------------------

void PlayUI::StartTimeLeft() {
    countdown_->Start();
}
void PlayUI::OnSkipClick() {
    countdown_->Skip();
}
// Runs the first-mission help, which countdown_ supplies through PlayUI::Tutorial. The tutorial
// mode's TutorialGuide is a separate object behind tutorial_.
void PlayUI::SetTutorial() {
    StartCoroutine("Tutorial");
}
// StopTimer stops this routine by the string "TimeLeft", so the method name, that string and the
// name used to start it must stay the same.
engine::Routine PlayUI::TimeLeft() {
    return countdown_->TimeLeft();
}
engine::Routine PlayUI::Tutorial() {
    return countdown_->Tutorial();
}
void PlayUI::DecreaseRopeThrowCount() {
    rope_->Spend();
}
engine::Routine PlayUI::ResetRopeThrowAmount() {
    return rope_->Refill();
}

// Control panels, vehicles and attacks ----------------------------------------------------------

void PlayUI::GetOnHoverBoard() {
    panels_->GetOnHoverBoard();
}
void PlayUI::GetOutHoverBoard() {
    panels_->GetOutHoverBoard();
}
void PlayUI::GetOnHoverBike() {
    panels_->GetOnHoverBike();
}
void PlayUI::GetOutHoverBike() {
    panels_->GetOutHoverBike();
}
void PlayUI::GetInHoverCraft() {
    panels_->GetInHoverCraft();
}
void PlayUI::GetOutHoverCraft() {
    panels_->GetOutHoverCraft();
}
void PlayUI::EnableCarControls() {
    panels_->EnableCarControls();
}
void PlayUI::DisableCarControls() {
    panels_->DisableCarControls();
}
// Hides the hero panel alone: the vehicle panel and the IsDriving and IsCarControlsOn flags are
// not changed here.
void PlayUI::SetActiveFalsePlayerControls() {
    hud::SetActive(PlayerControls, false);
}
void PlayUI::OnHideControlsForCar() {
    panels_->HideHeroActions(true);
}
void PlayUI::OnShowControlsForCar() {
    panels_->HideHeroActions(false);
}
void PlayUI::SetRopeControls() {
    panels_->SetRopeControls();
}
void PlayUI::SetShootingControls() {
    panels_->SetShootingControls();
}
void PlayUI::DisableControls() {
    panels_->DisableControls();
}
void PlayUI::ResetControlsPosition() {
    layout_->Apply();
}
void PlayUI::FireSnowBeam() {
    panels_->FireSnowBeam();
}
void PlayUI::StopSnowBeam() {
    panels_->StopSnowBeam();
}
void PlayUI::ThrowIceFromHoverBoard() {
    panels_->ThrowIceFromHoverBoard();
}
void PlayUI::OnThrowSnowButtonClick() {
    panels_->OnThrowSnowButtonClick();
}
void PlayUI::EnableEyeFire() {
    panels_->EnableEyeFire();
}
void PlayUI::DisableEyeFire() {
    panels_->DisableEyeFire();
}
// These four do nothing; scenes may still wire them.
void PlayUI::ChectCompleteStatus() {}
void PlayUI::GetControlsValue() {}
void PlayUI::ShowSnowBtnStart() {}
void PlayUI::ShowSnowBtn() {}

// Climb lock and control layout -----------------------------------------------------------------

void PlayUI::GetClimbReff() {
    layout_->FindClimb();
}
// The argument is the lock state: true locks the buttons for a climb and EnableBtns passes false
// to release them, so the two calls belong in pairs.
void PlayUI::DisableBtns() {
    layout_->LockForClimb(true);
}
void PlayUI::EnableBtns() {
    layout_->LockForClimb(false);
}
void PlayUI::SelectControls(int index) {
    layout_->Select(index);
}
void PlayUI::SetLeftControls() {
    layout_->SetLeft();
}
void PlayUI::SetRightControls() {
    layout_->SetRight();
}

// End of a mission and results -------------------------------------------------------------------

void PlayUI::SetLevelCompleteNow() {
    results_->SetLevelCompleteNow();
}
void PlayUI::ShowMissionAccomplished() {
    results_->ShowMissionAccomplished();
}
void PlayUI::HideMissionAccomplished() {
    results_->HideMissionAccomplished();
}
void PlayUI::ShowEndAnimation() {
    results_->ShowEndAnimation();
}
void PlayUI::HideEndAnimation() {
    results_->HideEndAnimation();
}
void PlayUI::LevelComplete() {
    results_->LevelComplete();
}
void PlayUI::SetBlackOff() {
    results_->SetBlackOff();
}
void PlayUI::SetLevelComplete() {
    results_->SetLevelComplete();
}
// Ends the countdown by name on this component. LevelTime is not changed here, so the seconds left
// remain readable afterwards.
void PlayUI::StopTimer() {
    StopCoroutine("TimeLeft");
}
void PlayUI::StartCalculation() {
    StartCoroutine("CountUpToTarget");
    hud::SetActive(stars, true);
}
void PlayUI::StartCalculationFail() {
    StartCoroutine("CountUpToTarget");
}
void PlayUI::SaveGameStatus() {
    results_->SaveGameStatus();
}
void PlayUI::MissionCompleteCounter() {
    results_->MissionCompleteCounter();
}
// Shows the balance held by GameManager, or 0 when there is none. The pause and settings copies of
// the total are separate labels and are not refreshed here.
void PlayUI::updateEarningText() {
    const GameManager* gm = hud::Game();
    hud::SetText(totalEarningText, std::to_string(gm != nullptr ? gm->Currency : 0));
}
// Takes no value and always freezes game time. Whatever is measured in game time stops with it: at
// a counterSpeed of 700, a count-up gains 700 x 0 = 0 units per second until the scale is raised
// again.
void PlayUI::SetTimeScale() {
    runtime().SetTimeScale(0.0f);
}
void PlayUI::LevelFailed() {
    results_->LevelFailed();
}
void PlayUI::SetLevelFailedAfterAnimation() {
    results_->SetLevelFailedAfterAnimation();
}
void PlayUI::SetLevelFail() {
    results_->SetLevelFail();
}
void PlayUI::TimesUp() {
    results_->TimesUp();
}
void PlayUI::SetLevelFailedAfterAnimationTimeUp() {
    results_->SetLevelFailedAfterAnimationTimeUp();
}
void PlayUI::SetTimesUp() {
    results_->SetTimesUp();
}
engine::Routine PlayUI::CountUpToTarget() {
    return countUp_->CountUpToTarget();
}
engine::Routine PlayUI::CountUpToTime() {
    return countUp_->CountUpToTime();
}
engine::Routine PlayUI::WaitForFinalCounter() {
    return countUp_->WaitForFinalCounter();
}
engine::Routine PlayUI::waitfortrate() {
    return countUp_->waitfortrate();
}
engine::Routine PlayUI::WaitForEndCounter() {
    return countUp_->WaitForEndCounter();
}

// Offers and rewarded videos ------------------------------------------------------------------

void PlayUI::ShowDoubleRewardPanal() {
    offers_->ShowDoubleRewardPanal();
}
void PlayUI::WatchVideoDoubleReward() {
    offers_->WatchVideoDoubleReward();
}
void PlayUI::WatchVideo() {
    offers_->WatchVideo();
}
void PlayUI::CloseDoubleRewardPanal() {
    offers_->CloseDoubleRewardPanal();
}
// Overrides MissionRewardScreen, as SkipLevelNow does, so a caller holding that interface can
// reach the offers panel without knowing PlayUI.
void PlayUI::DoubleRewardNotification() {
    offers_->DoubleRewardNotification();
}
void PlayUI::CloseRewardCompleteNotification() {
    offers_->CloseRewardCompleteNotification();
}
void PlayUI::ShowSkiplevel() {
    offers_->ShowSkiplevel();
}
void PlayUI::CallLevelSkipRewardedAdd() {
    offers_->CallLevelSkipRewardedAdd();
}
void PlayUI::CloseSkipLevel() {
    offers_->CloseSkipLevel();
}
void PlayUI::SkipLevelNow() {
    offers_->SkipLevelNow();
}

// Leaving the results ---------------------------------------------------------------------------

void PlayUI::OnNextLevelClick() {
    navigation_->OnNextLevelClick();
}
void PlayUI::LoadLevelGamePlay() {
    navigation_->LoadLevelGamePlay();
}
void PlayUI::OnRestartClick() {
    navigation_->OnRestartClick();
}
void PlayUI::OnHomeClick() {
    navigation_->OnHomeClick();
}
void PlayUI::OnRateUsButtonClicked() {
    navigation_->OnRateUsButtonClicked();
}

}  // namespace game
