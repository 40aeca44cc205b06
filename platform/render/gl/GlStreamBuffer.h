#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlApi.h"

namespace engine {

// A vertex of streamed geometry: position, uv and an 8-bit colour.
struct StreamVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

// Triangles built on the CPU each frame (lines, particles, the interface) and drawn with
// the colour program. The CPU side keeps its capacity between frames.
class GlStreamBuffer {
public:
    void Init(const GlApi& gl);
    void Release();

    std::vector<StreamVertex>& vertices() { return vertices_; }
    const std::vector<StreamVertex>& vertices() const { return vertices_; }
    void Clear() { vertices_.clear(); }
    // Uploads the vertices and draws them as triangles from first, count vertices.
    void Upload();
    // The same, unless the vertices are those it last sent this way (an interface that stood
    // still): then the GPU copy is used again.
    void UploadIfChanged();
    void Draw(size_t first, size_t count) const;

private:
    const GlApi* gl_ = nullptr;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<StreamVertex> vertices_;
    std::vector<StreamVertex> sent_;  // what UploadIfChanged last sent
    bool sentValid_ = false;
};

}  // namespace engine
