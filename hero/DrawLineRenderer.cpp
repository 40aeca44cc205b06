#include "hero/DrawLineRenderer.h"

namespace game {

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

// Built with the hero's powers.
void DrawLineRenderer::FixedUpdate() {}
void DrawLineRenderer::SetDestination() {}

engine::Routine DrawLineRenderer::DrawPath(engine::Vector3 /*destination*/) {
    co_return;
}

}  // namespace game
