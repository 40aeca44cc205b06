#pragma once

namespace content {

struct GamePlayBuild;

// The five heroes on foot ("GlacivarPlayer1" .. "GlacivarPlayer5", all inactive: the
// director activates the one chosen), each on the third-person controller kit: a capsule
// CharacterController, ThirdPersonController (moving relative to the gameplay camera),
// FreeClimb (its climb events call PlayerEnterClimb/PlayerExitClimb), MeleeCombat (the
// attack button), ShooterCombat (the gun holder in the right hand), a Rigidbody that only
// serves as the hold switch, and GlacivarPlayer with the parts the rope and the powers
// borrow. The body is the hero's model (content/characters), child "Model". Tag "Player",
// layer Player.
void BuildHeroes(GamePlayBuild& b);

}  // namespace content
