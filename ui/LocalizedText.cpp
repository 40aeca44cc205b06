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
    if (localization == nullptr ||
        (localization->revision() == shownRevision_ && Term == shownTerm_)) {
        return;
    }
    if (auto* label = GetComponent<engine::Text>()) {
        label->text = localization->GetTranslation(Term);
    }
    shownRevision_ = localization->revision();
    shownTerm_ = Term;
}

}  // namespace game
