/*
 * Runs the vehicle build steps in a fixed order: templates first, then parked vehicles, riders and
 * ready vehicles, and last the chase, which searches the objects already built.
 */
#include "content/gameplay/VehicleBuilder.h"

#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/VehicleChase.h"
#include "content/gameplay/VehicleParking.h"
#include "content/gameplay/VehicleReady.h"
#include "content/gameplay/VehicleRiders.h"
#include "content/gameplay/VehicleRigs.h"

namespace content {

void BuildVehicles(GamePlayBuild& b) {
    RegisterVehicleTemplates(b.runtime);
    BuildParkedVehicles(b);
    BuildRiders(b);
    BuildReadyVehicles(b);
    BuildKidnapperChase(b);
}

}  // namespace content
