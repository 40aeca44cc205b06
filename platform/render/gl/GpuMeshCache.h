#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlApi.h"

namespace engine {

// A mesh on the GPU: its vertex array (positions, normals, uvs and indices) with the
// per-instance placement slots wired to the shared instance buffer.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint32_t version = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    uint32_t indexCount = 0;
    bool closed = false;  // Mesh::closed
};

// Uploads meshes on first use and again when they change; frees the GPU copy of meshes
// that are gone. The instance buffer holds one 4x4 placement per drawn instance.
class GpuMeshCache {
public:
    static constexpr GLuint kInstanceSlot = 3;  // attributes 3..6: the placement columns

    void Init(const GlApi& gl);
    void Release();

    // Null for a mesh with nothing to draw.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Drops the GPU copies of meshes nobody holds any more.
    void Sweep();

    GLuint instanceBuffer() const { return instanceBuffer_; }
    // Points a mesh's placement attributes at the instance buffer from this instance on.
    void BindInstances(const GpuMesh& mesh, size_t firstInstance) const;
    // Replaces the instance buffer's contents (16 floats an instance).
    void UploadInstances(const float* data, size_t instanceCount);

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    void Free(GpuMesh& gpu);

    const GlApi* gl_ = nullptr;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
};

}  // namespace engine
