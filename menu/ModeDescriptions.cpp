/*
 * Compares the localization revision with the last one handled and, when they differ, rewrites the
 * view's three description strings. If the view's story was one of them, it is swapped for the new
 * text and its typing routine restarted.
 */
#include "menu/ModeDescriptions.h"

#include "menu/MainView.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"

namespace game {

void ModeDescriptions::OnEnable() {
    Refresh();
}

void ModeDescriptions::Update() {
    Refresh();
}

void ModeDescriptions::Refresh() {
    MainView* view = View.get();
    const auto* localization = runtime().FindService<engine::Localization>();
    if (view == nullptr || localization == nullptr || localization->revision() == shownRevision_) {
        return;
    }
    // Recorded only once both view and service are there, so a missing one is tried again on the
    // next update.
    shownRevision_ = localization->revision();
    std::string* shown = nullptr;
    // Must run before the strings are overwritten, since story still holds the old text. The
    // pointer then reads the new translation from the same field.
    for (std::string* description :
         {&view->levelDescription, &view->tutorialDescription, &view->freeModeDesription}) {
        if (!view->story.empty() && view->story == *description) {
            shown = description;
        }
    }
    view->levelDescription = localization->GetTranslation(CareerTerm);
    view->tutorialDescription = localization->GetTranslation(TutorialTerm);
    view->freeModeDesription = localization->GetTranslation(FreeTerm);
    if (shown == nullptr || view->story == *shown) {
        return;
    }
    view->story = *shown;
    // Only the description's own routine is replaced; the view's other routines go on.
    view->StopCoroutine("PlayDescriptionText");
    if (view->gameObject()->activeInHierarchy()) {
        view->StartCoroutine("PlayDescriptionText");
    }
}

}  // namespace game
