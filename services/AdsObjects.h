#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

// The advertising objects of the first scene: "AdsLoader" (the sequencer with its analytics
// forwarder, the rewarded-video payer and the reminder notifications; it survives scene
// loads) and "AdIds" (the networks' identifiers of the scene). Returns the AdsLoader object.
engine::GameObject* CreateAdsObjects(engine::Runtime& runtime);

}  // namespace game
