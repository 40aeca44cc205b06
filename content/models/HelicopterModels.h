#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Helicopters, about 10 m from nose to tail, facing +z, pivot on the ground under the
// cabin (the skids stand on it). Tagged "Helicopter" on layer Helicopter, with a BoxCollider
// over cabin and tail; no body or animator (the scene adds what flies it).
//
// Named children:
//   Body       the cabin and tail boom, a MeshRenderer: the heliMesh of HelicopterIce
//   Glass      the canopy
//   Trim       skids, struts, mast, tail fin and stabiliser
//   Rotor      the main rotor, turning about y (an engine::Spinner), blades under it
//   TailRotor  the tail rotor, turning about x (an engine::Spinner)
//   Beacons    the police helicopter's red and blue lamps (police only)
// "PoliceHelicopter" is blue and white; "MissionHelicopter" black with a red stripe.
void FillHelicopter(engine::GameObject& root, bool police);

}  // namespace content
