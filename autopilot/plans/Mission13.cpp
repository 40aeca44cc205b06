// Mission 13: the ice on each burning window, thrown from the sidewalk across the street,
// where the windows are in sight and the view need not look steeply up.
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/plans/Plans.h"
#include "content/city/CityLayout.h"

namespace autopilot {

Task PlayMission13(Pilot& p, MissionWatch& watch) {
    if (const content::CityLayout* city = p.eyes.City()) {
        if (const content::Place* door = city->FindPlace("fire.1.entrance")) {
            ReachOptions across;
            across.arrive = 2.0f;
            across.seconds = 30.0;
            co_await Reach(p, door->Offset({0.0f, 0.0f, -18.0f}), across);
        }
    }
    co_return co_await IceEach(p, watch, "FireSpot", false);
}

}  // namespace autopilot
