/*
 * Copies one day's reward and state into its widgets; nothing here watches those fields, so
 * Refresh must be called after changing them.
 */
#include "menu/DailyRewardUI.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void DailyRewardUI::Refresh() {
    if (dailyRewardText) {
        dailyRewardText->text = std::to_string(reward.reward);
    }
    // Both markers are set on each call, so a state change also clears the old one; an available
    // day shows neither.
    if (checkIn) {
        checkIn->SetActive(state == DailyRewardState::CLAIMED);
    }
    if (claimStatusImages) {
        claimStatusImages->SetActive(state == DailyRewardState::UNCLAIMED_UNAVAILABLE);
    }
    if (claimImageBG) {
        switch (state) {
            case DailyRewardState::UNCLAIMED_AVAILABLE:
                claimImageBG->color = AvailableColor;
                break;
            case DailyRewardState::UNCLAIMED_UNAVAILABLE:
                claimImageBG->color = UnavailableColor;
                break;
            case DailyRewardState::CLAIMED:
                claimImageBG->color = ClaimedColor;
                break;
        }
    }
}

}  // namespace game
