/*
 * Gives physics tests a runtime with a physics world, builders for common objects and a recorder
 * of contact events. A test builds its objects, advances time with Frames, then reads transforms,
 * casts rays or looks in the shared log. ContactLog components append to that log as events reach
 * them, and Count looks their lines up.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

namespace engine::testing {

constexpr float kStep = 0.02f;  // one frame is one fixed step

// Writes every contact its object hears as "<object>.<event>(<other object>)".
class ContactLog : public Component {
public:
    // Keeps a reference, not a copy, so the vector must outlive the component; several ContactLogs
    // can share one vector and so keep one common order.
    ContactLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Collider* other) override { Write("TriggerEnter", other); }
    void OnTriggerExit(Collider* other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        // Stored before the line is written, so a test that finds the line can read the details of
        // the same contact here.
        last = collision;
        Write("CollisionEnter", collision.collider);
    }
    Collision last;

private:
    void Write(const char* what, Collider* other) {
        log_.push_back(gameObject()->name + "." + what + "(" + other->gameObject()->name + ")");
    }
    std::vector<std::string>& log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Runtime runtime;
    // The initialiser calls into runtime, so runtime has to stay declared above this member.
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>();
    std::vector<std::string> log;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(kStep);
        }
    }
    // Matches whole lines exactly, so a misspelt name counts as 0 and would make a check for "no
    // such event" pass.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // Objects are built before they come into play, as a scene builder does, so their
    // fields are set when they join the simulation.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    int layer = 0, bool trigger = false) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject(name);
        o->layer = layer;
        o->transform()->SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        runtime.EndBuild();
        return o;
    }
    // The box is 1 high and centred at y = -0.5, which puts its top at y = 0: a unit box at rest
    // on it has its centre at 0.5.
    GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

    // A dynamic body with a box collider.
    GameObject* BoxBody(const std::string& name, const Vector3& position,
                        const Vector3& size = Vector3::one(), float mass = 1.0f) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject(name);
        o->transform()->SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<Rigidbody>()->mass = mass;
        runtime.EndBuild();
        return o;
    }
    GameObject* SphereBody(const std::string& name, const Vector3& position, float radius = 0.5f) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject(name);
        o->transform()->SetPosition(position);
        o->AddComponent<SphereCollider>()->radius = radius;
        o->AddComponent<Rigidbody>();
        runtime.EndBuild();
        return o;
    }
};

}  // namespace engine::testing
