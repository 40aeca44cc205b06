#include "hero/DrawLineRenderer.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

// Route corners at or below this height are drawn at `Difference`, just above the street.
constexpr float kLowCorner = 1.5f;

}  // namespace

DrawLineRenderer* DrawLineRenderer::instance = nullptr;

DrawLineRenderer::DrawLineRenderer() {
    Bind("SetDestination", &DrawLineRenderer::SetDestination);
}

// The first line that starts keeps the place; later ones leave it unchanged.
void DrawLineRenderer::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

// Cleared only while it still names this line, so nothing dangles once the scene is unloaded.
void DrawLineRenderer::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void DrawLineRenderer::SetDestination() {
    if (targetIndex >= 0 && static_cast<size_t>(targetIndex) < objsToFollows.size()) {
        destinationGameObject = objsToFollows[static_cast<size_t>(targetIndex)];
    }
}

void DrawLineRenderer::FixedUpdate() {
    const engine::GameObject* destination = destinationGameObject.get();
    if (!characterObj || !doCreatePath || destination == nullptr) {
        return;
    }
    DestinationPos = destination->transform()->position();
    StartCoroutine(DrawPath(DestinationPos));
}

engine::Routine DrawLineRenderer::DrawPath(engine::Vector3 destination) {
    // 1. The route from where the vehicle is now, planned at once so that it is ready to draw.
    std::vector<engine::Vector3> corners;
    const engine::GameObject* start = characterObj.get();
    engine::NavMesh* mesh = runtime().FindService<engine::NavMesh>();
    if (start != nullptr && mesh != nullptr) {
        mesh->CalculatePath(start->transform()->position(), destination, corners);
    }
    // 2. Drawn at the end of the frame.
    co_await engine::EndOfFrame();
    // 3. Low corners are lifted to just above the street; the others keep their height.
    for (engine::Vector3& corner : corners) {
        if (corner.y <= kLowCorner) {
            corner.y = Difference;
        }
    }
    // 4. The line takes the route; the agent never drives.
    if (engine::LineRenderer* route = line.get()) {
        route->SetPositions(corners);
    }
    if (engine::NavMeshAgent* planner = agent.get();
        planner != nullptr && planner->isActiveAndEnabled()) {
        planner->isStopped = true;
    }
}

}  // namespace game
