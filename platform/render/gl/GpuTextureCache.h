#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlApi.h"

namespace engine {

// A framebuffer with a colour texture and a depth buffer.
struct GpuTarget {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

// GPU copies of pictures and of the textures cameras draw into, made on first use and
// freed once the picture is gone.
class GpuTextureCache {
public:
    void Init(const GlApi& gl);
    void Release();

    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    // The target a camera draws into (sized to the texture, remade when it changes size).
    const GpuTarget* Target(const std::shared_ptr<RenderTexture>& texture);
    // The colour texture of a camera target, 0 until something drew into it.
    GLuint TargetColor(const std::shared_ptr<RenderTexture>& texture) const;
    void Sweep();

    GLuint white() const { return white_; }

    // Helpers for the renderer's own targets.
    static bool MakeTarget(const GlApi& gl, GpuTarget& target, int width, int height);
    static void FreeTarget(const GlApi& gl, GpuTarget& target);

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        uint32_t version = 0;
        GLuint id = 0;
    };
    struct TargetEntry {
        std::weak_ptr<RenderTexture> source;
        GpuTarget target;
    };
    void Upload(Entry& entry, const Texture2D& texture);

    const GlApi* gl_ = nullptr;
    std::unordered_map<const Texture2D*, Entry> textures_;
    std::unordered_map<const RenderTexture*, TargetEntry> targets_;
    GLuint white_ = 0;
};

}  // namespace engine
