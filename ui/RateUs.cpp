#include "ui/RateUs.h"

namespace game {

RateUs* RateUs::instance = nullptr;

RateUs::RateUs() {
    Bind("OpenRateUs", &RateUs::OpenRateUs);
    Bind("Submit", &RateUs::Submit);
    Bind("Thanks", &RateUs::Thanks);
    Bind("Close", &RateUs::Close);
}

void RateUs::Awake() {
    instance = this;
}

// Cleared only while it still names this dialog, so nothing dangles once the scene is
// unloaded.
void RateUs::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Built with the mission flow.
void RateUs::OpenRateUs() {}
void RateUs::Rate(int /*value*/) {}
void RateUs::Submit() {}
void RateUs::Thanks() {}
void RateUs::Close() {}

}  // namespace game
