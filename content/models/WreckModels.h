#pragma once

namespace engine {
class GameObject;
}

namespace content {

// What is left after an explosion, charred black and smoking, each with a solid
// BoxCollider; pivot on the ground. Children "Body" (the burnt shell), "Smoke" (looping
// dark smoke) and "Flames" (small flames that burn out after a few seconds).
// "CarWreck": a car's burnt frame on bare rims (the explodedBody of cars).
// "HelicopterWreck": a crashed helicopter on its side, rotor blades bent ("Rotor").
// "VanWreck" and "TruckWreck": the burnt shells of the van and the truck.
// "Debris": charred panels, a tyre and scraps scattered over a few metres, a little smoke.
void FillCarWreck(engine::GameObject& root);
void FillHelicopterWreck(engine::GameObject& root);
void FillVanWreck(engine::GameObject& root);
void FillTruckWreck(engine::GameObject& root);
void FillDebris(engine::GameObject& root);

}  // namespace content
