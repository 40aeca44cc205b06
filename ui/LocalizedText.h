#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"

namespace game {

// Keeps the text on its object in the current interface language: the label shows the
// localization service's text for `Term`, and follows every change of language or term.
// A translation with "{0}" in it ("HERO {0}", "DAY {0}") shows `Argument` there.
class LocalizedText : public engine::Component {
public:
    std::string Term;
    std::string Argument;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    uint64_t shownRevision_ = 0;
    std::string shownTerm_;
    std::string shownArgument_;
};

}  // namespace game
