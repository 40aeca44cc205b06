/*
 * Rewrites the label on its object when the language revision, term or argument differs from what
 * it last wrote.
 */
#include "ui/LocalizedText.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace game {

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::Update() {
    Refresh();
}

void LocalizedText::Refresh() {
    const auto* localization = runtime().FindService<engine::Localization>();
    // Update gets here every frame, so the comparison spares the lookup and the text write while
    // nothing has changed.
    if (localization == nullptr || (localization->revision() == shownRevision_ &&
                                    Term == shownTerm_ && Argument == shownArgument_)) {
        return;
    }
    if (auto* label = GetComponent<engine::Text>()) {
        std::string text = localization->GetTranslation(Term);
        // Only the first "{0}" is filled: "DAY {0}" with the Argument "3" gives "DAY 3".
        if (const size_t at = text.find("{0}"); at != std::string::npos) {
            text.replace(at, 3, Argument);
        }
        label->text = std::move(text);
    }
    shownRevision_ = localization->revision();
    shownTerm_ = Term;
    shownArgument_ = Argument;
}

}  // namespace game
