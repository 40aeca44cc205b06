#include "city/FollowScript.h"

namespace game {

// Built with city life.
void FollowScript::OnTriggerEnter(engine::Collider* /*other*/) {}
void FollowScript::Update() {}

}  // namespace game
