#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/UiTextBuilder.h"

namespace engine {

class Runtime;
class Camera;

// Draws the interface's canvases from the widgets' draw list: images (colour, picture,
// fills) and texts. The frame's geometry is built once by BeginFrame; each camera then
// draws the canvases that go through it, and the overlay canvases come last.
class UiRenderer {
public:
    bool Init(const GlApi& gl, GpuTextureCache& textures);
    void Release();
    // Lays out the interface and builds this frame's triangles.
    void BeginFrame(Runtime& runtime);
    // The canvases that draw through this camera, or the overlay ones when camera is null.
    void DrawCanvases(Runtime& runtime, const Camera* camera, int width, int height,
                      RenderStats& stats);

    // A run of the frame's triangles drawn with one texture.
    struct Batch {
        const void* camera;  // null for the overlay canvases
        GLuint texture;
        size_t first;
        size_t count;
    };
    // The frame's triangles and batches, as built by BeginFrame (benchmarks replay them).
    const std::vector<StreamVertex>& vertices() const { return stream_.vertices(); }
    const std::vector<Batch>& batches() const { return batches_; }
    // The texture a batch is drawn with.
    GLuint TextureOf(const Batch& batch) const;

private:
    void AddBatch(const void* camera, GLuint texture, size_t first, size_t count);

    const GlApi* gl_ = nullptr;
    GpuTextureCache* textures_ = nullptr;
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint tex_ = -1;
    GLint fogMode_ = -1;
    GlStreamBuffer stream_;
    FontLibrary fonts_;
    GlyphAtlas atlas_;
    UiTextBuilder text_;
    std::vector<Batch> batches_;
    bool uploaded_ = false;
};

}  // namespace engine
