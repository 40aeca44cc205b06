#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/gameplay/VehicleRigs.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Vector3.h"
#include "tests/support/FrameDriver.h"

namespace engine {
class Animator;
class HoverControlButton;
class HoverVehicle;
class Rigidbody;
}  // namespace engine

namespace game {

class HoverBikePlayer;
class HoverBoardPlayer;
class HoverCarPlayer;

namespace test {

// A 100 x 100 ground at y = 0, the vehicle panel's four hold buttons and the two panels,
// and helpers that park a real vehicle (the scene's rig) and make a rider for it with the
// vehicle's parts copied in, as walking into its zone does.
class RiderTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one frame is one fixed step

    RiderTest();
    ~RiderTest() override;

    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, kStep); }
    void Seconds(double s) { engine::testing::RunSeconds(runtime, s, kStep); }
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        return engine::testing::RunUntil(runtime, kStep, done, seconds);
    }

    engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size, const std::string& tag = "Untagged");
    // A parked vehicle's group at a ground point, its vehicle ready to be driven (its zone
    // lets the controls through), after it settled on its hover height.
    engine::GameObject* Park(content::HoverKind kind, const engine::Vector3& ground,
                             float heading = 0.0f);
    engine::GameObject* vehicle() const { return vehicle_; }
    engine::Rigidbody* body() const;
    engine::HoverVehicle* kit() const;
    engine::GameObject* Part(const char* path) const;

    HoverBoardPlayer* BoardRider();
    HoverBikePlayer* BikeRider();
    HoverCarPlayer* CarDriver();
    engine::GameObject* rider() const { return rider_; }
    bool Param(const char* name) const;

    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddService<engine::PhysicsWorld>();
    engine::Input& input = runtime.AddService<engine::Input>();
    engine::HoverControlButton* gas = nullptr;
    engine::HoverControlButton* reverse = nullptr;
    engine::HoverControlButton* left = nullptr;
    engine::HoverControlButton* right = nullptr;
    engine::GameObject* hoverControls = nullptr;   // the vehicle panel
    engine::GameObject* playerControls = nullptr;  // the hero's panel
    engine::Animator* animator = nullptr;          // the rider's body

private:
    template <class Rider, class Helper, class CopyParts>
    Rider* Mount(const char* name, CopyParts copyParts);

    engine::GameObject* vehicle_ = nullptr;
    engine::GameObject* rider_ = nullptr;
};

}  // namespace test
}  // namespace game
