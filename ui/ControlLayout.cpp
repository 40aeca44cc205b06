/*
 * Puts the on-screen controls on the side the player chose and remembers the choice. Apply reads
 * the saved index and passes it to Select, which marks the selector images, saves the index and
 * moves the controls through SetLeft or SetRight. Those two place the steering from reference
 * objects, anchor the joystick to a corner and choose which button cluster shows. Apart from the
 * layouts, climbing is tied to handlers on the interface, and some buttons can be locked for its
 * duration.
 */
#include "ui/ControlLayout.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/kits/FreeClimb.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

constexpr int kLeftMarker = 6;   // the selector image that marks layout 0 as well
constexpr int kRightMarker = 7;  // and layout 1

// An index outside the list, or an empty entry, is ignored, so a scene with fewer selector images
// still works.
void Tint(std::vector<PlayUI::ImageRef>& images, int index, const engine::Color& color) {
    if (index >= 0 && static_cast<size_t>(index) < images.size()) {
        if (engine::Image* image = images[static_cast<size_t>(index)].get()) {
            image->color = color;
        }
    }
}

// With both anchors and the pivot on one corner, the object's offset is measured from that corner:
// {1, 0} is the bottom right.
void Anchor(engine::GameObject* object, engine::Vector2 corner) {
    if (auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetAnchors(corner, corner);
        rect->SetPivot(corner);
    }
}

void Interactable(const PlayUI::ObjectRef& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        if (auto* button = o->GetComponent<engine::Button>()) {
            button->interactable = value;
        }
    }
}

}  // namespace

void ControlLayout::Select(int index) {
    // 1. The selector images show the choice, and it is saved.
    for (PlayUI::ImageRef& image : ui_.controlsImages) {
        if (engine::Image* i = image.get()) {
            i->color = ui_.normal;
        }
    }
    // Comes after the reset above, so only the new choice stays lit. Index 0 lights images 0 and
    // 6, index 1 lights 1 and 7.
    Tint(ui_.controlsImages, index, ui_.highlight);
    if (engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime())) {
        prefs->SetInt(PrefKeys::UserControls, index);
        prefs->Save();
    }
    // 2. The two layouts move the controls; any other index only marks its image.
    if (index == 1) {
        Tint(ui_.controlsImages, kRightMarker, ui_.highlight);
        SetRight();
    } else if (index == 0) {
        Tint(ui_.controlsImages, kLeftMarker, ui_.highlight);
        SetLeft();
    }
}

// With nothing saved the layout is 0. Going through Select also writes the value back.
void ControlLayout::Apply() {
    const engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime());
    Select(prefs != nullptr ? prefs->GetInt(PrefKeys::UserControls, 0) : 0);
}

void ControlLayout::PlaceSteering(bool right) {
    const engine::GameObject* steering = ui_.leftControlsCar.get();
    const engine::GameObject* reference =
        (right ? ui_.RightControlsCarRef : ui_.leftControlsCarRef).get();
    if (steering == nullptr || reference == nullptr) {
        return;
    }
    const engine::Transform* from = reference->transform();
    const engine::Transform* to = steering->transform();
    // Children are paired by position in the list, so both objects must keep them in the same
    // order. Extra children on either side are left alone.
    for (int i = 0; i < to->childCount() && i < from->childCount(); ++i) {
        engine::GameObject* child = to->GetChild(i)->gameObject();
        const engine::GameObject* mark = from->GetChild(i)->gameObject();
        auto* rect = child->GetComponent<engine::RectTransform>();
        const auto* markRect = mark->GetComponent<engine::RectTransform>();
        if (rect != nullptr && markRect != nullptr) {
            // Anchors and all, so the place holds when the window changes shape.
            rect->SetAnchors(markRect->anchorMin(), markRect->anchorMax());
            rect->SetPivot(markRect->pivot());
            rect->SetAnchoredPosition(markRect->anchoredPosition());
        } else {
            child->transform()->SetPosition(mark->transform()->position());
        }
    }
}

// Flipping negates offsets, so doing it twice would undo it; `mirrored_` lets a repeated request
// for the same side pass without effect.
void ControlLayout::MirrorCluster(bool mirrored) {
    engine::GameObject* cluster = ui_.RightControls.get();
    if (cluster == nullptr || mirrored == mirrored_) {
        return;
    }
    mirrored_ = mirrored;
    auto* rect = cluster->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 corner{mirrored ? 0.0f : 1.0f, rect->anchorMin().y};
    const engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchors(corner, corner);
    // The offset changes sign along with the edge it is measured from: 40 in from the right (-40)
    // becomes 40 in from the left (+40).
    rect->SetAnchoredPosition({-at.x, at.y});
    // The direct children are flipped as well, so the cluster becomes a mirror image and not just
    // a shifted copy.
    for (engine::Transform* child : cluster->transform()->children()) {
        if (auto* r = child->gameObject()->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 p = r->anchoredPosition();
            r->SetAnchoredPosition({-p.x, p.y});
        }
    }
}

// Also undoes an earlier SetRight, moving the cluster back if that call had mirrored it.
void ControlLayout::SetLeft() {
    PlaceSteering(false);
    Anchor(ui_.joyStickObj.get(), {0.0f, 0.0f});
    MirrorCluster(false);
    hud::SetActive(ui_.RightControls, true);
    hud::SetActive(ui_.leftControls, false);
    if (engine::Joystick* stick = ui_.JoyStick.get()) {
        stick->SetLeftStartPosition();
    }
}

void ControlLayout::SetRight() {
    PlaceSteering(true);
    Anchor(ui_.joyStickObj.get(), {1.0f, 0.0f});
    const engine::GameObject* mirror = ui_.leftControls.get();
    // A cluster without children counts as absent, since showing it would leave the player no
    // buttons.
    if (mirror != nullptr && mirror->transform()->childCount() > 0) {
        hud::SetActive(ui_.RightControls, false);
        hud::SetActive(ui_.leftControls, true);
    } else {
        // No mirrored cluster in the scene: the one cluster moves to the left instead.
        MirrorCluster(true);
        hud::SetActive(ui_.RightControls, true);
        hud::SetActive(ui_.leftControls, false);
    }
    if (engine::Joystick* stick = ui_.JoyStick.get()) {
        stick->SetRightStartPosition();
    }
}

// The handlers are given by name, so renaming DisableBtns or EnableBtns on the interface means
// changing these strings too.
void ControlLayout::FindClimb() {
    auto* climb = ui_.runtime().FindObjectOfType<engine::FreeClimb>();
    if (climb == nullptr) {
        return;
    }
    ui_.climbRef = climb;
    climb->onEnterClimb.AddOperation(&ui_, "DisableBtns");
    climb->onExitClimb.AddOperation(&ui_, "EnableBtns");
}

// Three buttons stay in view but stop responding, while the eye fire button is hidden. In free
// roaming and the tutorial neither locking nor unlocking does anything.
void ControlLayout::LockForClimb(bool locked) {
    if (hud::FreeMode() || hud::TutorialMode()) {
        return;
    }
    Interactable(ui_.snowThrowButton, !locked);
    Interactable(ui_.AttackButton, !locked);
    Interactable(ui_.SprintButton, !locked);
    hud::SetActive(ui_.EyeFireButton, !locked);
}

}  // namespace game
