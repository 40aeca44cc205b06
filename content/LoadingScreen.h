#pragma once

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {
class LoadingManager;
}

namespace content {

class UiFactory;

// The loading screen of a scene, under its canvas: the manager on "LoadingManager" and the
// window "LoadingWindow" (hidden until a load starts; tapping it switches once the load
// holds at 90 %) with its bar, tip, prompt, busy label and cancel button. The tap and the
// cancel call the operations "SwitchScene" and "CancelOperation" of `screen`, which forwards
// them to the manager as the scene's own interface does.
game::LoadingManager* BuildLoadingScreen(UiFactory& ui, engine::Transform* canvas,
                                         engine::Component* screen);

}  // namespace content
