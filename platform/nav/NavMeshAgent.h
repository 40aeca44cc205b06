#pragma once

#include <memory>
#include <vector>

#include "platform/nav/NavMeshTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class NavMesh;
class NavAgentSim;

// Walks its object along the navigation mesh towards a destination.
//
// SetDestination asks for a path; the path is pending until the mesh serves the request
// (after this frame's Update, or a later frame when many paths are asked at once); meanwhile
// the agent keeps following its previous path. While a path is pending, or the agent is off
// the mesh or disabled, remainingDistance is infinite; with no path it is 0. The agent is
// "arrived" when no path is pending and remainingDistance is at or below stoppingDistance.
//
// isStopped halts the agent on the spot and keeps its path; clearing it resumes along that
// path. Disabling the agent takes it off the mesh and drops its path; enabling it places it
// again where its object stands. Movement uses the game step, so time scale 0 freezes it.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // top speed, units per second
    float angularSpeed = 120.0f;  // turning, degrees per second
    float acceleration = 8.0f;    // units per second squared (also the braking rate)
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slow down so as to stop at the destination
    bool isStopped = false;
    bool updatePosition = true;  // the object's position follows the simulated position
    bool updateRotation = true;  // the object turns towards where it goes
    float baseOffset = 0.0f;     // height of the object's origin above the mesh

    // Asks for a path to target. False (and an error line) when the agent is disabled or not
    // on a navigation mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const;
    void ResetPath();

    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    float remainingDistance() const;
    // The path's corners from the agent's position to the end; empty with no path.
    const std::vector<Vector3>& corners() const;
    Vector3 velocity() const;
    bool isOnNavMesh() const;

    // Teleports the agent onto the mesh at position (its path is dropped). False when no
    // mesh lies within reach of position.
    bool Warp(const Vector3& position);
    // The simulated position (with baseOffset, like the object's position). Setting it moves
    // the agent towards the point, held to the mesh; the path is kept.
    Vector3 nextPosition() const;
    void SetNextPosition(const Vector3& position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;

    bool Usable(const char* operation);
    // Puts the agent on the mesh at its object's position, once per enable or rebuild.
    bool TryPlace();
    void Simulate(float dt);
    void FollowTransform();
    void WriteTransform(float dt);

    NavMesh* navMesh_ = nullptr;
    std::unique_ptr<NavAgentSim> sim_;
    bool registered_ = false;
    bool needsPlacement_ = false;
    bool placementWarned_ = false;
    bool wasUpdatingPosition_ = true;
    Vector3 written_;  // the position last given to the object
};

}  // namespace engine
