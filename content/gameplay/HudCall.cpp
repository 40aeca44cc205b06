// The open city's calls on screen: the ringing card with the caller, the typed task and
// accept and decline, and the reward card of a won call.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudOverlayIcons.h"
#include "content/gameplay/HudOverlayLook.h"
#include "content/gameplay/HudOverlays.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PropertyClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AnimateObj.h"
#include "ui/LocalizedText.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using namespace overlay_look;
using engine::Color;
using engine::Vector2;

// Serves both as the library key and as the name of the generated clip; Ring relies on the two
// being the same.
constexpr const char* kRingClip = "phoneRing";
constexpr Vector2 kCallCard{700, 470};

// A telephone's ring: two bursts of a warbling two-tone bell, then a pause; one loop is 3 s.
engine::AudioClipPtr RingClip() {
    constexpr int kRate = engine::AudioClip::kDefaultFrequency;
    constexpr float kPi2 = 6.2831853f;
    // Samples start at zero, so the ones skipped in the loop below are the silence between and
    // after the bursts. The clip also ends silent, which hides the seam when it loops.
    std::vector<float> samples(static_cast<size_t>(kRate * 3));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const bool ringing = (t < 0.4f) || (t >= 0.6f && t < 1.0f);
        if (!ringing) {
            continue;
        }
        // Time since the current burst began, so both bursts share one envelope: t = 0.7 gives
        // 0.1.
        const float local = t < 0.4f ? t : t - 0.6f;
        // Fades each burst in and out over 1/60 s; a hard start or stop would click. At local =
        // 0.005 the gain is 0.3, and in the middle of the burst it is 1.
        const float envelope =
            std::min(1.0f, local * 60.0f) * std::min(1.0f, (0.4f - local) * 60.0f);
        const float warble = 0.5f + 0.5f * std::sin(kPi2 * 20.0f * t);
        const float tone = 0.5f * std::sin(kPi2 * 440.0f * t) + 0.5f * std::sin(kPi2 * 480.0f * t);
        // The warble moves the loudness between 0.1 and 1 twenty times a second, and the 0.35 caps
        // the peak well below clipping.
        samples[i] = 0.35f * envelope * (0.55f + 0.45f * warble) * tone;
    }
    return engine::AudioClip::FromFloat(kRingClip, 1, kRate, std::move(samples));
}

// Returns the library's clip of this name if there is one, so a supplied recording takes the place
// of the generated ring. Otherwise it synthesizes the ring and adds it for later lookups; without
// a library each call generates a new clip.
engine::AudioClipPtr Ring(engine::Runtime& rt) {
    auto* clips = rt.FindService<engine::ClipLibrary>();
    if (clips != nullptr) {
        if (engine::AudioClipPtr known = clips->Find(kRingClip)) {
            return known;
        }
    }
    engine::AudioClipPtr clip = RingClip();
    if (clips != nullptr) {
        clips->Add(clip);
    }
    return clip;
}

// The phone on its plate shakes in bursts as it rings, its waves blinking beside it.
void RingingPhone(GamePlayBuild& b, engine::Transform* card, Vector2 at) {
    UiFactory& ui = b.ui;
    engine::Image* plate = Badge(ui, card, "Phone", at, 150, overlay_icons::kPhone,
                                 menu_look::kAccept, Color::white());
    auto clip = std::make_shared<engine::PropertyClip>();
    clip->name = "Ring";
    clip->length = 1.2f;
    clip->wrapMode = engine::ClipWrap::Loop;
    std::vector<engine::PropertyKey> keys;
    for (int k = 0; k <= 8; ++k) {
        // Odd keys alternate sides and even keys return to the middle: 0, 14, 0, -14, 0, 14, 0,
        // -14, 0 degrees. The last of them falls at 0.56 s.
        const float z = (k % 2 == 0 ? 0.0f : (k % 4 == 1 ? 14.0f : -14.0f));
        keys.push_back({0.07f * static_cast<float>(k), 0, 0, z, 0});
    }
    // Holds the phone upright from 0.56 s to the end, which makes the pause between shakes. It
    // matches the first key, so the loop restarts without a jump.
    keys.push_back({1.2f, 0, 0, 0, 0});
    // The track finds its target by the name "Icon" under the plate, so renaming that child would
    // stop the shake.
    clip->tracks.push_back({"Icon", engine::AnimatedProperty::LocalEulerAngles, keys});
    clip->tracks.push_back({"",
                            engine::AnimatedProperty::LocalScale,
                            {{0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
                             {0.3f, 1.1f, 1.1f, 1.0f, 0.0f},
                             {0.6f, 1.0f, 1.0f, 1.0f, 0.0f},
                             {1.2f, 1.0f, 1.0f, 1.0f, 0.0f}}});
    plate->gameObject()->AddComponent<engine::Animation>()->clip = clip;
    // Two rings of waves taking turns, as AnimateObj blinks the results' decorations.
    engine::Image* near =
        ui.Rectangle(card, "WavesNear", at, {210, 210}, {0.3f, 0.9f, 0.5f, 0.45f});
    near->sprite = {"HudRing", {128, 128}};
    near->raycastTarget = false;
    engine::Image* far = ui.Rectangle(card, "WavesFar", at, {260, 260}, {0.3f, 0.9f, 0.5f, 0.25f});
    far->sprite = {"HudRing", {128, 128}};
    far->raycastTarget = false;
    // Moves both rings behind the plate, which was made before them and would otherwise be
    // covered. The far ring is moved last and so ends up rearmost.
    near->transform()->SetAsFirstSibling();
    far->transform()->SetAsFirstSibling();
    auto* blink = card->gameObject()->AddComponent<game::AnimateObj>();
    blink->obj1 = near->gameObject();
    blink->obj2 = far->gameObject();
}

// Builds the ringing card, hidden, and gives the HUD its panel and task text. Positions are
// measured from the card's centre, with the top edge at 235 and the bottom at -235.
void BuildCallCard(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    // At the left of the screen, over the city, clear of the stick and the top bar.
    engine::GameObject* panel =
        menu_look::Pin(ui.Panel(b.canvas->transform(), "callMissionPanal", {-540, 110}, kCallCard),
                       menu_look::kLeft);
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, kCallCard)->transform();
    // Takes touches over its whole area, so a tap beside the buttons doesn't fall through to the
    // game's controls.
    card->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
    const float top = kCallCard.y * 0.5f;
    // Inset by 3 units on the left, right and top: it is 694 wide on a 700 card, and its top is at
    // 195 + 37 = 232 against the edge at 235.
    engine::Image* strip = ui.Rectangle(card, "Strip", {0, top - 40}, {kCallCard.x - 6, 74},
                                        {0.1f, 0.35f, 0.22f, 1.0f});
    strip->raycastTarget = false;
    Title(ui, strip->transform(), "Title", {50, 0}, {560, 66}, 38, "call_incoming", "INCOMING CALL")
        ->color = {0.7f, 1.0f, 0.8f, 1};
    RingingPhone(b, card, {-kCallCard.x * 0.5f + 115, 50});
    engine::Text* caller =
        Title(ui, card, "Caller", {90, top - 120}, {460, 56}, 40, "call_caller", "POLICE DISPATCH");
    caller->alignment = engine::TextAnchor::MiddleLeft;
    // Runs from y = 75 down to -115, just above the buttons, whose top is at -165 + 48 = -117. A
    // taller text box would run into them.
    engine::Text* task =
        hud_look::Paragraph(ui, card, "callMissionText", {-130, top - 160}, {450, 190}, 30, "");
    task->color = menu_look::kMuted;
    hud.callMissionText = task;
    const float y = -kCallCard.y * 0.5f + 70;
    // The handlers are bound by string, so these names must match PlayUI's letter for letter,
    // spelling included.
    IconButton(ui, card, "AcceptButton", {-170, y}, {310, 96}, overlay_icons::kPhone, "accept",
               "ACCEPT", menu_look::kAccept)
        ->onClick.AddOperation(b.hud, "AccpetCallMission");
    IconButton(ui, card, "DeclineButton", {170, y}, {310, 96}, overlay_icons::kCross,
               "call_decline", "DECLINE", menu_look::kDecline)
        ->onClick.AddOperation(b.hud, "DeclineCallMission");
    // The bell sits on the panel itself, so showing the panel starts the ring and hiding it ends
    // it, with no separate call to play or stop.
    auto* bell = panel->AddComponent<engine::AudioSource>();
    bell->clip = Ring(b.runtime);
    bell->loop = true;
    bell->playOnAwake = true;
    bell->volume = 0.8f;
    bell->outputAudioMixerGroup = "GameSound";
    // Done after the card is complete; a panel left on would ring as soon as the scene starts.
    panel->SetActive(false);
    hud.callMissionPanal = panel;
}

// Builds the reward window and gives the HUD its coin text and its root object.
void BuildRewardCard(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    const Vector2 size{760, 520};
    engine::Transform* card = Window(ui, b.canvas->transform(), "completeTaskReward", size);
    // The window's parent is the backdrop around the card; half-transparent dark blue dims the
    // city behind it. The parent must carry an Image, as the result is not checked.
    card->parent()->gameObject()->GetComponent<engine::Image>()->color = {0, 0.02f, 0.06f, 0.5f};
    hud_look::Icon(ui, card, "StarLeft", {-230, 170}, 80, hud_icons::kStar, menu_look::kGold);
    hud_look::Icon(ui, card, "StarRight", {230, 170}, 80, hud_icons::kStar, menu_look::kGold);
    Badge(ui, card, "Badge", {0, 170}, 130, overlay_icons::kCheck, menu_look::kAccept,
          Color::white());
    Title(ui, card, "Title", {0, 55}, {700, 80}, 54, "call_task_complete", "TASK COMPLETE")->color =
        menu_look::kGold;
    engine::Text* coins = hud_look::Row(ui, card, "RewardRow", {0, -50}, 560, "REWARD",
                                        hud_icons::kCoin, menu_look::kGold);
    // Row is given plain text and no translation key, so the key is attached to its label
    // afterwards. If the path finds nothing, the label just keeps "REWARD".
    if (engine::Transform* label = card->Find("RewardRow/Label")) {
        label->gameObject()->AddComponent<game::LocalizedText>()->Term = "call_reward";
    }
    hud.taskRewardText = coins;
    IconButton(ui, card, "ContinueButton", {0, -175}, {420, 100}, hud_icons::kPlay, "call_continue",
               "CONTINUE", menu_look::kAccept)
        ->onClick.AddOperation(b.hud, "CloseOpenWorldMission");
    // The HUD gets the parent and not the card, so switching it off removes the backdrop together
    // with the card.
    hud.completeTaskReward = card->parent()->gameObject();
}

}  // namespace

// Needs b.canvas, b.hud and b.runtime ready. The two cards don't depend on each other, but the
// reward window is made later and so draws above the call card.
void BuildHudCall(GamePlayBuild& b) {
    BuildCallCard(b);
    BuildRewardCard(b);
}

}  // namespace content
