/*
 * Builds the widgets of a full-screen advert in code and keeps their texts in step with the advert
 * screen object. Create lays out the canvas, hands the picture, title and countdown to the overlay
 * component and fills them once; after that Update reads the screen's state and rewrites them when
 * it has changed. Control flows back only through the close button, whose click reaches CloseAd
 * and from there the screen's Close. The screen is held by reference, so it must outlive the
 * overlay.
 */
#include "platform/services/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/HouseAdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

GameObject* Widget(Runtime& runtime, Transform* parent, const char* name, Vector2 position,
                   Vector2 size) {
    GameObject* o = runtime.CreateObject(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

// The text ignores raycasts, so a label lying on a button leaves the click to the button.
Text* Label(Runtime& runtime, Transform* parent, const char* name, Vector2 position, Vector2 size,
            int fontSize) {
    auto* text = Widget(runtime, parent, name, position, size)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

}  // namespace

HouseAdOverlay::HouseAdOverlay(HouseAdScreen& screen) : screen_(screen) {
    // The name bound here must match the one Create gives the button's onClick, which refers to
    // the method by that text.
    Bind("CloseAd", &HouseAdOverlay::CloseAd);
}

GameObject* HouseAdOverlay::Create(Runtime& runtime, HouseAdScreen& screen) {
    GameObject* root = runtime.CreateObject("HouseAdCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    Transform* r = root->transform();

    // The backdrop covers the screen and takes every touch, so the game below gets none.
    GameObject* back = runtime.CreateObject("Backdrop", r);
    auto* backRect = back->AddComponent<RectTransform>();
    backRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backRect->SetSizeDelta({0.0f, 0.0f});
    back->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 1.0f};

    auto* overlay = root->AddComponent<HouseAdOverlay>(screen);
    // A light frame around the picture, and a band under the seconds left, so both read as
    // parts of one advert card on the dark backdrop.
    auto* frame =
        Widget(runtime, r, "Frame", {0.0f, 40.0f}, {1216.0f, 636.0f})->AddComponent<Image>();
    frame->color = {0.85f, 0.92f, 1.0f, 1.0f};
    frame->raycastTarget = false;
    // The picture is 16 units smaller than the frame each way around the same centre, which leaves
    // an 8-unit border: (1216 - 1200) / 2 across and (636 - 620) / 2 down.
    overlay->Picture =
        Widget(runtime, r, "Picture", {0.0f, 40.0f}, {1200.0f, 620.0f})->AddComponent<Image>();
    overlay->Picture->raycastTarget = false;
    overlay->Title = Label(runtime, r, "Title", {0.0f, 40.0f}, {1150.0f, 200.0f}, 64);
    overlay->Title->color = {0.05f, 0.08f, 0.15f, 1.0f};
    auto* band = Widget(runtime, r, "CountdownBand", {0.0f, -380.0f}, {900.0f, 90.0f})
                     ->AddComponent<Image>();
    band->color = {1.0f, 1.0f, 1.0f, 0.08f};
    band->raycastTarget = false;
    overlay->Countdown = Label(runtime, r, "Countdown", {0.0f, -380.0f}, {880.0f, 90.0f}, 44);

    GameObject* close = Widget(runtime, r, "CloseButton", {870.0f, 450.0f}, {110.0f, 110.0f});
    close->AddComponent<Image>()->color = {0.85f, 0.2f, 0.2f, 1.0f};
    close->AddComponent<Button>()->onClick.AddOperation(overlay, "CloseAd");
    Label(runtime, close->transform(), "Text", {0.0f, 0.0f}, {110.0f, 110.0f}, 56)->text = "X";

    // Fills the texts at once, so the overlay is not blank before its first regular Update.
    overlay->Update();
    runtime.DontDestroyOnLoad(root);
    return root;
}

void HouseAdOverlay::Update() {
    const HouseAd& ad = screen_.current();
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when nothing is left.
    const int seconds = static_cast<int>(std::ceil(screen_.remaining()));
    const bool watched = screen_.watched();
    // Texts are rebuilt only when what they say changes (once a second).
    if (seconds == shownSeconds_ && watched == shownWatched_ && ad.title == shownTitle_) {
        return;
    }
    // The first call gets here whatever the advert: shownSeconds_ starts at -1 and the count does
    // not go below 0.
    shownSeconds_ = seconds;
    shownWatched_ = watched;
    shownTitle_ = ad.title;
    if (Picture) {
        Picture->color = ad.picture;
    }
    if (Title) {
        Title->text = ad.title;
    }
    if (Countdown) {
        const bool rewarded = ad.format == AdFormat::Rewarded;
        if (watched) {
            Countdown->text = rewarded ? "Reward earned - close the advert" : "Close the advert";
        } else {
            Countdown->text =
                (rewarded ? "Reward in " : "Advert ends in ") + std::to_string(seconds) + " s";
        }
    }
}

void HouseAdOverlay::CloseAd() {
    screen_.Close();
}

}  // namespace engine
