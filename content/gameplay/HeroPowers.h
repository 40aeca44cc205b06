#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct GamePlayBuild;

// The look and the scene values of the hero's powers, after BuildHeroes made the bodies:
//   - on the gameplay camera's rope (game::Player): the straight rope line "Rope", the reach,
//     the flying speed, the ray's layers and the joystick it locks;
//   - on every hero: the spiral rope "RopeSpiral" resting on the wrist, the ice burst
//     "Effect" before the chest, the eye-fire beam "EyeFire" (a hot core line and a wider
//     glow along it), the glow at its end "RedFlare" with sparks, and "CoinSparkle" for
//     collected coins;
//   - the HUD's rope button throws the rope;
//   - "RouteLine": the navigator's route line (game::DrawLineRenderer) painted on the ground.
void BuildHeroPowers(GamePlayBuild& b);

// Dresses one hero body (its GlacivarPlayer wired) with its spiral, burst, beam and sparkle.
void DressHeroPowers(GamePlayBuild& b, engine::GameObject& hero);

}  // namespace content
