#pragma once

#include <array>
#include <cstdint>

#include "content/characters/HumanoidBody.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace content {

// The city's people. Each Dress function makes a whole person on `root` (a new object or a
// template's copy): the body of HumanoidRig.h with its Animator on `root`, a capsule
// collider and a kinematic rigid body on `root` (a yank or a freeze makes it dynamic), and
// for people who walk an AnimatorSpeedDriver, so whatever moves them (a navigation agent)
// makes them walk. Gangsters, snipers, bombers, terrorists and criminals are tagged "Enemy"
// on the "Enemy" layer. `seed` picks a look; the same seed gives the same person.

// The look of walker `seed`: clothes, skin, hair, height and build drawn from the city's
// palettes (shirts, jackets, dresses, suits; six skin tones; ...).
BodyLook WalkerLook(uint32_t seed);

HumanoidModel DressWalker(engine::GameObject& root, uint32_t seed);
// Dark clothes, a bandana or a cap; `armed` with a pistol (and starting with it held out).
HumanoidModel DressGangster(engine::GameObject& root, uint32_t seed, bool armed);
HumanoidModel DressSniper(engine::GameObject& root);  // a scoped rifle, aiming
// An explosive vest with a blinking light; a terrorist also covers the face.
HumanoidModel DressBomber(engine::GameObject& root, bool terrorist);
HumanoidModel DressCriminal(engine::GameObject& root, uint32_t seed);  // suit, case, glasses
HumanoidModel DressPolice(engine::GameObject& root, uint32_t seed);
HumanoidModel DressSchoolBoy(engine::GameObject& root);  // a kidnapped boy, cowering
// The rescued man or girl, standing; "Idle" true makes them wave at the hero.
HumanoidModel DressRescued(engine::GameObject& root, bool girl);
// A burnt body left by the eye-fire beam: charred and slumped, no collider.
HumanoidModel DressFiredBody(engine::GameObject& root);
// Two walkers chatting face to face, as children "Talker1" and "Talker2" of `root`.
void DressChattingPair(engine::GameObject& root, uint32_t seed);

}  // namespace content
