/*
 * Puts the selected mission's text on screen and takes it away again. Show hides the controls,
 * stores the text in ui_.story and starts PlayText by name on the PlayUI; outside free roaming it
 * also schedules DisableDescription. Hide brings the controls back and hands over to the objective
 * counter. The two "used" flags on the PlayUI tell Hide which controls to bring back.
 */
#include "ui/MissionBriefing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/HudTools.h"
#include "ui/ObjectiveCounter.h"
#include "ui/PlayUI.h"

namespace game {

void MissionBriefing::StepControlsAside() {
    engine::CanvasGroup* foot =
        ui_.PlayerControls ? hud::GroupOf(ui_.PlayerControls.get()) : nullptr;
    engine::CanvasGroup* ride = ui_.CarControls ? hud::GroupOf(ui_.CarControls.get()) : nullptr;
    // Only a group at exactly 1 counts as shown, so one already hidden or part way through a fade
    // is left alone. If neither qualifies, the flags keep their earlier values, so a second
    // briefing does not forget what the first one hid.
    if (foot != nullptr && foot->alpha == 1.0f) {
        ui_.characterControlsUsed = true;
        ui_.carControlsUsed = false;
        foot->alpha = 0.0f;
    } else if (ride != nullptr && ride->alpha == 1.0f) {
        ui_.carControlsUsed = true;
        ui_.characterControlsUsed = false;
        ride->alpha = 0.0f;
    }
}

void MissionBriefing::Show() {
    // 1. The controls step aside while the card is up.
    StepControlsAside();
    // 2. The selected mission's briefing.
    const GameManager* gm = hud::Game();
    // With no mission selected the text is empty and the typewriter ends at once.
    ui_.story = gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel->Description : "";
    // 3. The card, for 7 seconds (a call is read on its own panel instead).
    if (!hud::FreeMode()) {
        hud::SetActive(ui_.MissionDescriptionPanel, true);
        ui_.Invoke("DisableDescription", 7.0f);
    }
    // 4. Typed out afresh: a typewriter still running from an earlier briefing stops first,
    //    so the two never write into the same text.
    hud::SetText(ui_.MissionDescriptionText, "");
    hud::SetText(ui_.callMissionText, "");
    ui_.StopCoroutine("PlayText");
    ui_.StartCoroutine("PlayText");
}

engine::Routine MissionBriefing::PlayText() {
    const std::string story = ui_.story;
    const bool free = hud::FreeMode();
    // Free roaming starts at byte 10, just past a heading such as "MISSION 07". The min keeps a
    // shorter text from starting beyond its end; it then types nothing.
    size_t at = free ? std::min(HeadingLength, story.size()) : 0;
    while (at < story.size()) {
        // Steps by whole characters, so the label does not hold half of a UTF-8 character during
        // the wait.
        const size_t length = hud::CharacterLength(story, at);
        const std::string_view letter(story.data() + at, length);
        at += length;
        if (engine::Text* text = ui_.MissionDescriptionText.get()) {
            text->text += letter;
        }
        if (free) {
            if (engine::Text* call = ui_.callMissionText.get()) {
                call->text += letter;
            }
        }
        co_await engine::Seconds(0.01);
    }
}

void MissionBriefing::Hide() {
    if (ui_.carControlsUsed && ui_.CarControls) {
        hud::GroupOf(ui_.CarControls.get())->alpha = 1.0f;
    }
    if (ui_.characterControlsUsed && ui_.PlayerControls) {
        hud::GroupOf(ui_.PlayerControls.get())->alpha = 1.0f;
    }
    hud::SetActive(ui_.MissionDescriptionPanel, false);
    ui_.counter().Show(LevelsData::Instance);
}

}  // namespace game
