/*
 * Keeps a GPU copy of each mesh, keyed by its address, and one instance buffer shared by them all.
 * Get uploads a mesh when it is new or its version has moved on, and Sweep frees the copies whose
 * mesh has died. To draw, UploadInstances fills the shared buffer, and BindInstances aims the
 * bound mesh's placement attributes at the first instance wanted.
 */
#include "platform/render/gl/GpuMeshCache.h"

#include <cstddef>

namespace engine {

void GpuMeshCache::Init(const GlApi& gl) {
    gl_ = &gl;
    gl.GenBuffers(1, &instanceBuffer_);
}

void GpuMeshCache::Release() {
    if (gl_ == nullptr) {
        return;
    }
    for (auto& [key, gpu] : meshes_) {
        Free(gpu);
    }
    meshes_.clear();
    if (instanceBuffer_ != 0) {
        gl_->DeleteBuffers(1, &instanceBuffer_);
        instanceBuffer_ = 0;
    }
    gl_ = nullptr;
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    gl_->DeleteVertexArrays(1, &gpu.vao);
    gl_->DeleteBuffers(1, &gpu.vbo);
    gl_->DeleteBuffers(1, &gpu.ebo);
    gpu.vao = gpu.vbo = gpu.ebo = 0;
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) {
        return nullptr;
    }
    // A new entry starts with vao 0, which forces the upload below. The reference and the pointer
    // returned stay good as other meshes are added, until Sweep or Release removes the entry.
    GpuMesh& gpu = meshes_[mesh.get()];
    // A dead owner means this address now holds another mesh.
    if (gpu.vao == 0 || gpu.source.expired() || gpu.version != mesh->version()) {
        Upload(gpu, *mesh);
        // The weak pointer lets the cache notice a mesh's death without keeping it alive.
        gpu.source = mesh;
        gpu.version = mesh->version();
    }
    return &gpu;
}

void GpuMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const GlApi& gl = *gl_;
    gpu.closed = mesh.closed;
    // The GL names are made once; a changed mesh refills the same buffers.
    if (gpu.vao == 0) {
        gl.GenVertexArrays(1, &gpu.vao);
        gl.GenBuffers(1, &gpu.vbo);
        gl.GenBuffers(1, &gpu.ebo);
    }
    // Bound before the rest because the vertex array records the attribute layout and the element
    // buffer binding.
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                  mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                  mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint i = 0; i < 4; ++i) {
        gl.EnableVertexAttribArray(kInstanceSlot + i);
        // A 4x4 matrix takes four vec4 slots, and a divisor of 1 advances them once per instance
        // instead of once per vertex.
        gl.VertexAttribDivisor(kInstanceSlot + i, 1);
    }
    // Must follow the mesh attributes, since it binds the instance buffer to GL_ARRAY_BUFFER in
    // place of the vertex buffer.
    BindInstances(gpu, 0);
    // Unbound so that a later element buffer binding can't alter this mesh's vertex array.
    gl.BindVertexArray(0);
    gpu.indexCount = static_cast<uint32_t>(mesh.indices.size());
}

void GpuMeshCache::BindInstances(const GpuMesh& mesh, size_t firstInstance) const {
    (void)mesh;  // the mesh's vertex array must be bound
    const GlApi& gl = *gl_;
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // OpenGL 3.3 has no base instance for draws, so the start is put into the attribute offsets.
    // An instance takes 64 bytes: from instance 3 the columns begin at bytes 192, 208, 224 and
    // 240.
    const size_t base = firstInstance * 16 * sizeof(float);
    for (GLuint i = 0; i < 4; ++i) {
        gl.VertexAttribPointer(kInstanceSlot + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                               reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
    }
}

void GpuMeshCache::UploadInstances(const float* data, size_t instanceCount) {
    const GlApi& gl = *gl_;
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instanceCount * 16 * sizeof(float);
    if (instanceCount > instanceCapacity_) {
        // Reserves half as much again plus 64, so 100 instances make room for 214. The buffer
        // keeps its name, so vertex arrays already pointing at it stay valid.
        instanceCapacity_ = instanceCount + instanceCount / 2 + 64;
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(instanceCapacity_ * 16 * sizeof(float)), nullptr,
                      GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for draws still reading it.
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(instanceCapacity_ * 16 * sizeof(float)), nullptr,
                      GL_STREAM_DRAW);
    }
    // With no instances, data is never read.
    if (bytes > 0) {
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace engine
