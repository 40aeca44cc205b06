#include "platform/render/MeshRenderer.h"

#include "platform/runtime/GameObject.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshRenderer::meshPtr() const {
    // The filter is looked up once and remembered; a destroyed filter reads as null.
    if (!filter_) {
        filter_ = GetComponent<MeshFilter>();
    }
    MeshFilter* f = filter_.get();
    return f != nullptr ? f->mesh : none_;
}

}  // namespace engine
