/*
 * Reads the state of play from the game's singletons and the runtime, afresh on each call and with
 * nothing cached. Ridden() comes before Hero() wherever the player's place or facing is asked for,
 * so a vehicle wins over the hero on foot. Many answers are null while their object is missing or
 * inactive, and callers must test for that.
 */
#include "autopilot/Eyes.h"

#include <cmath>
#include <vector>

#include "content/gameplay/CityData.h"
#include "hero/GlacivarPlayer.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace autopilot {
namespace {

using engine::GameObject;
using engine::Vector3;

bool InPlay(const engine::Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The range test lets a selected hero with no entry in a vehicle's rider list, or a negative
// index, count as not riding it.
bool RiderInPlay(const std::vector<engine::Ref<GameObject>>& riders, int index) {
    return index >= 0 && index < static_cast<int>(riders.size()) && InPlay(riders[index]);
}

// The vehicle of a ready group: its child 1.
GameObject* ReadyVehicle(const engine::Ref<GameObject>& group) {
    // Child 1 is the second child, so a group with fewer than two has no vehicle to give.
    if (!InPlay(group) || group->transform()->childCount() < 2) {
        return nullptr;
    }
    return group->transform()->GetChild(1)->gameObject();
}

}  // namespace

std::string Eyes::SceneName() const {
    const engine::Scene* scene = runtime_.activeScene();
    return scene != nullptr ? scene->name : std::string();
}

// The instance can be set while its object is inactive; that counts as no hero on foot.
game::GlacivarPlayer* Eyes::Hero() const {
    game::GlacivarPlayer* hero = game::GlacivarPlayer::Instance;
    if (hero == nullptr || !hero->gameObject()->activeInHierarchy()) {
        return nullptr;
    }
    return hero;
}

// Ready vehicles are tried first, then board, bike and car. For those three the active rider
// figure of the selected hero is the sign of riding, but the vehicle is returned, not the rider.
GameObject* Eyes::Ridden() const {
    const game::LevelManager* lm = game::LevelManager::Instance;
    if (lm == nullptr) {
        return nullptr;
    }
    if (GameObject* car = ReadyVehicle(lm->carReady)) {
        return car;
    }
    if (GameObject* bike = ReadyVehicle(lm->bikeReady)) {
        return bike;
    }
    const int hero = lm->SelectedHero;
    if (RiderInPlay(lm->HoverBoardPlayers, hero)) {
        return lm->HoverBoard.get();
    }
    if (RiderInPlay(lm->HoverBikePlayers, hero)) {
        return lm->HoverBike.get();
    }
    if (RiderInPlay(lm->HoverCarPlayers, hero)) {
        return lm->HoverCar.get();
    }
    return nullptr;
}

// With neither vehicle nor hero this gives the origin, which looks like a real position; ask
// Ridden() or Hero() where the difference matters.
Vector3 Eyes::PlayerPosition() const {
    if (const GameObject* vehicle = Ridden()) {
        return vehicle->transform()->position();
    }
    if (const game::GlacivarPlayer* hero = Hero()) {
        return hero->transform()->position();
    }
    return {};
}

Vector3 Eyes::PlayerFacing() const {
    Vector3 f = Vector3::forward();
    if (const GameObject* vehicle = Ridden()) {
        f = vehicle->transform()->forward();
    } else if (const game::GlacivarPlayer* hero = Hero()) {
        f = hero->transform()->forward();
    }
    // Dropping the height shortens a tilted direction, so it is normalized again: (0.6, 0.8, 0)
    // becomes (0.6, 0, 0) and then (1, 0, 0). One pointing almost straight up or down leaves
    // nearly nothing to normalize, and the world's forward stands in.
    f.y = 0.0f;
    return f.sqrMagnitude() > 1e-6f ? f.normalized() : Vector3::forward();
}

engine::ThirdPersonCamera* Eyes::AimCamera() const {
    const game::LevelManager* lm = game::LevelManager::Instance;
    if (lm == nullptr || !InPlay(lm->ThirdPersonCamera)) {
        return nullptr;
    }
    return lm->ThirdPersonCamera->GetComponent<engine::ThirdPersonCamera>();
}

engine::Transform* Eyes::View() const {
    engine::RenderWorld* world = engine::RenderWorld::Find(runtime_);
    if (world == nullptr) {
        return nullptr;
    }
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : world->cameras()) {
        // A camera drawing into a texture does not draw the screen itself, so its depth must not
        // compete here.
        if (c->targetTexture || !c->isActiveAndEnabled()) {
            continue;
        }
        // On equal depth the later camera in the list wins: depths 0, 1, 1 pick the third.
        if (best == nullptr || c->depth >= best->depth) {
            best = c;  // drawn last, so on top
        }
    }
    return best != nullptr ? best->transform() : nullptr;
}

// The arrow must be active and its flag set, but the target itself is not tested and may be
// inactive or null.
GameObject* Eyes::ArrowTarget() const {
    const game::ArrowFollowTarget* arrow = game::ArrowFollowTarget::Instance;
    if (arrow == nullptr || !arrow->gameObject()->activeInHierarchy() || !arrow->CanLookAtPlayer) {
        return nullptr;
    }
    return arrow->Target.get();
}

game::LevelsData* Eyes::Mission() const {
    game::LevelsData* mission = game::LevelsData::Instance;
    if (mission == nullptr || !mission->gameObject()->activeInHierarchy()) {
        return nullptr;
    }
    return mission;
}

// Handed out without the active test that Hero() and Mission() make, so a panel that is not
// showing can still come back.
game::PlayUI* Eyes::Hud() const {
    return game::PlayUI::Instance;
}

GameObject* Eyes::Find(std::string_view path) const {
    return runtime_.Find(path);
}

bool Eyes::Shows(std::string_view path) const {
    const GameObject* o = runtime_.Find(path);
    return o != nullptr && o->activeInHierarchy();
}

// Accepts null, so the result of Find() can be passed straight in. The first text component found
// at or below the object is the one read.
std::string Eyes::TextOf(const GameObject* object) const {
    if (object == nullptr) {
        return {};
    }
    const auto* text = object->GetComponentInChildren<engine::Text>();
    return text != nullptr ? text->text : std::string();
}

const content::CityLayout* Eyes::City() const {
    return content::CityData::Find(runtime_);
}

engine::NavMesh* Eyes::Nav() const {
    return runtime_.FindService<engine::NavMesh>();
}

}  // namespace autopilot
