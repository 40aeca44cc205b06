#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The delivery van (white, its Livery stripe in the paint of the index) and, with the bomb,
// the same van with a "BombCrate" strapped on a roof rack. Children as any road vehicle
// (CarModels.h), plus Livery and, on the bomb van, BombCrate.
void FillVan(engine::GameObject& root, bool withBomb, int paint);
// The box truck: its cab is the "Body", in the paint of the index, behind it a white
// "Cargo" box; loaded, the
// Cargo is a flatbed with hazard-striped boards and a load of red barrels ("Barrels").
void FillTruck(engine::GameObject& root, bool loaded, int paint);

}  // namespace content
