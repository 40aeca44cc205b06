/*
 * Copies the points of one line onto another in LateUpdate, so the copy follows changes made
 * during the same frame's Update.
 */
#include "hero/BeamGlow.h"

#include "platform/render/LineRenderer.h"

namespace game {

void BeamGlow::LateUpdate() {
    const engine::LineRenderer* beam = source.get();
    engine::LineRenderer* halo = glow.get();
    if (beam == nullptr || halo == nullptr) {
        return;
    }
    const int count = beam->positionCount();
    // Sized before the copy, so each index written below exists.
    if (halo->positionCount() != count) {
        halo->SetPositionCount(count);
    }
    for (int i = 0; i < count; ++i) {
        halo->SetPosition(i, beam->GetPosition(i));
    }
}

}  // namespace game
