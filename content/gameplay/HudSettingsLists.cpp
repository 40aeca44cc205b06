// What the settings panel opens over itself, the language list and the privacy text, and the
// two effects that only the high graphics level keeps: the spray of the squares' fountains
// and the mist over their basins.
#include <string>
#include <vector>

#include "content/ContentTables.h"
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudOverlayIcons.h"
#include "content/gameplay/HudOverlayLook.h"
#include "content/gameplay/HudOverlays.h"
#include "menu/SetLanguage.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using namespace overlay_look;
using engine::Color;
using engine::Vector2;

// The list's choosing a language closes it and shows the language's flag on the panel.
void BuildLanguageList(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    // Positions in the window are measured from its centre, so half the size less a margin reaches
    // a corner. The globe lands at x = -520 + 80 = -440 and y = 390 - 70 = 320.
    const Vector2 size{1040, 780};
    engine::Transform* card = Window(ui, b.canvas->transform(), "LanguageSelectionPanel", size);
    Badge(ui, card, "Icon", {-size.x * 0.5f + 80, size.y * 0.5f - 70}, 84, overlay_icons::kGlobe,
          kPlate, hud_look::kIce);
    Title(ui, card, "Title", {0, size.y * 0.5f - 70}, {700, 90}, 52, "select_language",
          "SELECT LANGUAGE");
    PictureButton(ui, card, "CloseButton", {size.x * 0.5f - 70, size.y * 0.5f - 70}, 84,
                  overlay_icons::kCross, menu_look::kDecline)
        ->onClick.AddOperation(b.hud, "OnDisableLanguagePanal");

    // The two lists run side by side by index. The first gives object names, flag pictures and the
    // names that SetLanguage gets; the second is read for the button captions alone.
    const std::vector<std::string> languages = LanguageNames();
    const std::vector<std::string> shown = LanguageDisplayNames();
    std::vector<engine::Button*> buttons;
    std::vector<engine::Ref<engine::GameObject>> ticks;
    constexpr int kColumns = 4;
    for (size_t i = 0; i < languages.size(); ++i) {
        // Index modulo and divided by kColumns give column and row. For i = 5 that is column 1,
        // row 1, so x = -115 and y = 60. A step of 230 by 140 leaves gaps of 14 and 18 between
        // buttons of 216 by 122.
        const float x = -345.0f + 230.0f * static_cast<float>(i % kColumns);
        const float y = 200.0f - 140.0f * static_cast<float>(i / kColumns);
        // A language without a display name is captioned with its plain name, so a shorter second
        // list is not read past its end.
        engine::Button* button =
            menu_look::Button(ui, card, languages[i], {x, y}, {216, 122}, "",
                              i < shown.size() ? shown[i] : languages[i], 28, kStep);
        // The caption moves to the lower part of the button to make room for the flag. Its box now
        // runs from -55 to -5, while the flag covers -8 to 44.
        auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
        label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -30});
        label->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 50});
        ui.Rectangle(button->transform(), "Flag", {0, 18}, {78, 52}, Color::white())->sprite = {
            "flag_" + languages[i], {96, 64}};
        // The flag lies over the button, so it must not catch the touch meant for the button
        // below.
        button->transform()
            ->Find("Flag")
            ->gameObject()
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
        // The tick starts hidden. Buttons and ticks are pushed in the same turn of the loop, so
        // one index finds the language, its button and its tick.
        engine::Image* tick = Badge(ui, button->transform(), "Tick", {88, 42}, 40,
                                    overlay_icons::kCheck, menu_look::kAccept, Color::white());
        tick->gameObject()->SetActive(false);
        buttons.push_back(button);
        ticks.emplace_back(tick->gameObject());
        // The interface gets the same flags in language order. Its index matches the language id
        // as long as flagSprites was empty before this loop.
        hud.flagSprites.push_back({"flag_" + languages[i], {96, 64}});
    }
    // Window hands back the inner card. Its parent is the whole panel, and that is what has to be
    // shown and hidden.
    engine::GameObject* panel = card->parent()->gameObject();
    auto* list = panel->AddComponent<game::SetLanguage>();
    list->Languages = languages;
    list->Ticks = ticks;
    // The listeners outlive this function, so they hold Ref handles by value and ask for the
    // object at each click. If one of the two is gone, the other half of the click still runs.
    const engine::Ref<game::SetLanguage> chooser(list);
    const engine::Ref<game::PlayUI> target(b.hud);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Each listener keeps its own copy of the index: the third button calls ChangeLanguage(2).
        // The language is changed before the panel is closed.
        const int id = static_cast<int>(i);
        buttons[i]->onClick.AddListener("ChangeLanguage(" + std::to_string(id) + ")",
                                        [chooser, target, id] {
                                            if (game::SetLanguage* l = chooser.get()) {
                                                l->ChangeLanguage(id);
                                            }
                                            if (game::PlayUI* h = target.get()) {
                                                h->OnDisableLanguagePanal();
                                            }
                                        });
    }
    // Left on: the list applies the saved language when it wakes and hides itself; the
    // interface hides it at its start in any case.
    panel->SetActive(true);
    hud.LanguageSelectionPanel = panel;
}

// Builds the privacy window and leaves its whole panel, not just the card, in the interface's
// privacyPolicy field. Each text is passed as a term together with its English wording.
void BuildPrivacyText(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    const Vector2 size{1040, 660};
    engine::Transform* card = Window(ui, b.canvas->transform(), "privacyPolicy", size);
    Badge(ui, card, "Icon", {0, 225}, 110, overlay_icons::kShield, kPlate, hud_look::kIce);
    Title(ui, card, "Title", {0, 125}, {900, 80}, 52, "privacy_policy", "PRIVACY POLICY");
    engine::Text* text = Words(ui, card, "Text", {0, -20}, {900, 190}, 34, "pause_privacy_text",
                               "Your progress and settings are kept on this device.");
    text->lineSpacing = 1.1f;
    text->color = menu_look::kMuted;
    // The two buttons share one row: centres at -200 and 200 with a width of 380 leave 20 between
    // them.
    IconButton(ui, card, "ReadButton", {-200, -220}, {380, 100}, hud_icons::kNext,
               "pause_privacy_read", "READ ONLINE", UiFactory::kButtonColor)
        ->onClick.AddOperation(b.hud, "OnPrivacyLinkClicked");
    IconButton(ui, card, "BackButton", {200, -220}, {380, 100}, hud_icons::kArrowLeft, "back",
               "BACK", hud_look::kNeutral)
        ->onClick.AddOperation(b.hud, "OnClickBackPrivacyPolicy");
    b.hud->privacyPolicy = card->parent()->gameObject();
}

// Makes one particle object under the given parent. The position is set after the parent and in
// world space, so callers pass city coordinates. The system comes back with its defaults, for the
// caller to tune.
engine::ParticleSystem* Effect(engine::Runtime& rt, engine::Transform* parent,
                               const std::string& name, const engine::Vector3& at) {
    engine::GameObject* o = rt.CreateObject(name, parent);
    o->transform()->SetPosition(at);
    return o->AddComponent<engine::ParticleSystem>();
}

// Water thrown up from each square's fountain and a mist over its basin.
void BuildGraphicsEffects(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    // Both holders are made even without a city, so the interface gets two objects in either case
    // and can handle all sprays or all mists through one of them.
    engine::GameObject* sprays = rt.CreateObject("FountainSprays");
    engine::GameObject* mists = rt.CreateObject("FountainMist");
    if (b.city != nullptr) {
        // The seed goes up after each system, so no two move alike: the first square uses 11 and
        // 12, the second 13 and 14.
        uint32_t seed = 11;
        for (const OpenArea& square : b.city->squares) {
            const engine::Vector3 c{square.area.centerX(), square.level, square.area.centerZ()};
            engine::ParticleSystem* spray =
                Effect(rt, sprays->transform(), "Spray", c + engine::Vector3{0, 3.2f, 0});
            spray->startLifetime = 1.4f;
            spray->startSpeed = 5.5f;
            spray->startSize = 0.28f;
            spray->endSizeMultiplier = 0.5f;
            spray->gravityModifier = 0.7f;
            spray->rateOverTime = 70.0f;
            spray->shapeAngle = 16.0f;
            spray->shapeRadius = 0.2f;
            // The cap stays above what can be alive at once: 70 a second for 1.4 seconds is about
            // 98 drops. For the mist, 6 a second for 3 seconds is 18 against a cap of 24.
            spray->maxParticles = 140;
            spray->startColor = {0.75f, 0.92f, 1.0f, 0.85f};
            // The colour stays the same and just the alpha falls to zero, so a drop fades out
            // instead of vanishing at the end of its life.
            spray->endColor = {0.75f, 0.92f, 1.0f, 0.0f};
            spray->randomSeed = seed++;
            engine::ParticleSystem* mist =
                Effect(rt, mists->transform(), "Mist", c + engine::Vector3{0, 1.0f, 0});
            mist->startLifetime = 3.0f;
            mist->startSpeed = 0.4f;
            mist->startSize = 2.2f;
            mist->endSizeMultiplier = 1.6f;
            mist->rateOverTime = 6.0f;
            mist->shape = engine::ParticleShape::Sphere;
            mist->shapeRadius = 3.5f;
            mist->maxParticles = 24;
            mist->startColor = {0.9f, 0.97f, 1.0f, 0.22f};
            mist->endColor = {0.9f, 0.97f, 1.0f, 0.0f};
            mist->randomSeed = seed++;
        }
    }
    b.hud->particles = {sprays, mists};
}

}  // namespace

// The three parts do not depend on each other. The canvas and the interface must exist before this
// call; the city may be null, which gives empty holders.
void BuildHudSettingsLists(GamePlayBuild& b) {
    BuildLanguageList(b);
    BuildPrivacyText(b);
    BuildGraphicsEffects(b);
}

}  // namespace content
