#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

class MainView;

// Keeps the menu's three mode descriptions in the current interface language. On a change
// of language the description on show is typed out again in the new language.
class ModeDescriptions : public engine::Component {
public:
    engine::Ref<MainView> View;
    std::string CareerTerm, TutorialTerm, FreeTerm;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    uint64_t shownRevision_ = 0;
};

}  // namespace game
