// The tutorial reveals the controls one at a time as each step is done: opening the big map
// shows the arrow to a checkpoint and closing it the rope; the checkpoint shows the beam and a
// pointer at its target; the wreck shows the ice and a pointer at a car; the frozen car opens
// the rest, the hover car to get into and the bay to park it in.
#include "autopilot/Attacks.h"
#include "autopilot/Collect.h"
#include "autopilot/Pilot.h"
#include "autopilot/Ride.h"
#include "autopilot/Travel.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "missions/LevelManager.h"
#include "missions/MyArrowLookAt.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "ui/PlayUI.h"

namespace autopilot {
namespace {

using engine::GameObject;

// What the tutorial's pointer arrow points at, once it shows.
Target PointerTarget(const Pilot& p) {
    const game::PlayUI* hud = p.eyes.Hud();
    if (hud == nullptr || !hud->myArrow || !hud->myArrow->gameObject()->activeInHierarchy()) {
        return {};
    }
    return hud->myArrow->target;
}

}  // namespace

Task PlayTutorial(Pilot& p, MissionWatch& watch) {
    // 1. The map, open and closed again.
    if (co_await WaitUntil(
            p, [&] { return p.hands.Showing("BigMap"); }, 5.0)) {
        co_await Tap(p, "BigMap");
        co_await WaitReal(p, 1.5);
        co_await Tap(p, "BigMap");
        co_await WaitReal(p, 1.0);
    }
    // 2. The checkpoint the arrow shows.
    if (GameObject* checkpoint = watch.ArrowTarget()) {
        co_await Reach(p, checkpoint->transform()->position());
    }
    // 3. The beam on the pointer's target.
    if (co_await WaitUntil(
            p, [&] { return p.hands.Showing("EyeBeam") && PointerTarget(p); }, 5.0)) {
        co_await BeamAt(p, PointerTarget(p), 20.0);
    }
    // 4. The ice on the car the pointer shows next.
    if (co_await WaitUntil(
            p, [&] { return p.hands.Showing("IceThrow") && PointerTarget(p); }, 5.0)) {
        co_await IceThrowAt(p, PointerTarget(p), 20.0);
    }
    // 5. The hover car, and the bay the arrow shows once it is driven.
    const game::LevelManager* director = game::LevelManager::Instance;
    if (director == nullptr || !director->TutorialModeCar) {
        co_return false;
    }
    const Target car = director->TutorialModeCar;
    if (!co_await GetOn(p, car, 60.0)) {
        co_return false;
    }
    // 6. The driving card comes a moment after getting in; closing it shows the bay.
    if (co_await WaitUntil(
            p, [&] { return p.hands.CanClick("CloseCarTutorial"); }, 8.0)) {
        p.hands.Click("CloseCarTutorial");
    }
    const Target bay = director->TutorialModeParkingPoint;
    bool shows = false;
    if (bay) {
        shows = co_await WaitUntil(
            p, [&] { return bay && bay->activeInHierarchy(); }, 8.0);
    }
    if (!shows) {
        p.Note("tutorial: the parking bay did not show");
        co_return false;
    }
    DriveOptions drive;
    drive.arrive = 1.0f;
    drive.seconds = 120.0;
    co_return co_await DriveTo(p, bay->transform()->position(), drive);
}

}  // namespace autopilot
