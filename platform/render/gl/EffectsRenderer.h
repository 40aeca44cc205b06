#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/RenderStats.h"

namespace engine {

class RenderWorld;
class LineRenderer;
class ParticleSystem;
struct QualityLevel;

// World lines as ribbons and particles as billboards, built on the CPU for each camera and
// drawn after the meshes with depth testing but no depth writes.
class EffectsRenderer {
public:
    bool Init(const GlApi& gl, GpuTextureCache& textures);
    void Release();
    void Draw(const CameraView& view, const RenderWorld& world, const QualityLevel& quality,
              RenderStats& stats);
    // Whether Draw would draw any line or particle for this view.
    static bool DrawsAny(const CameraView& view, const RenderWorld& world);

private:
    void BuildLine(const CameraView& view, const LineRenderer& line);
    void BuildParticles(const CameraView& view, const ParticleSystem& system, float share);
    void SetFog(const CameraView& view, int mode);

    const GlApi* gl_ = nullptr;
    GpuTextureCache* textures_ = nullptr;
    GlProgram program_;
    GlStreamBuffer stream_;
    std::shared_ptr<Texture2D> dot_;  // the default particle: a soft round spot
    struct Batch {
        size_t first;
        size_t count;
        GLuint texture;
        bool additive;
    };
    std::vector<Batch> batches_;
    std::vector<float> lengths_;
    GLint viewProjection_ = -1, tex_ = -1, fogMode_ = -1, fogColor_ = -1, fogRange_ = -1,
          cameraPos_ = -1;
};

}  // namespace engine
