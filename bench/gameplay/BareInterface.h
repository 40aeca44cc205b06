#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace engine {
class GlRenderer;
}

namespace bench {

// The interface the player sees over the city, taken from the game's last frame: its
// triangles, batch by batch, with copies of the pictures they sample (the icons, the glyph
// atlas and the small map's picture as it was then).
struct InterfaceFrame {
    struct Picture {
        int width = 0;
        int height = 0;
        bool coverage = false;  // one channel, sampled as white with it as alpha (glyphs)
        bool mipmapped = false;
        std::vector<uint8_t> pixels;
    };
    struct Batch {
        size_t first;
        size_t count;
        size_t picture;
    };
    std::vector<engine::StreamVertex> vertices;
    std::vector<Batch> batches;
    std::vector<Picture> pictures;

    // The overlay canvases of the renderer's last frame; its context must be current.
    static InterfaceFrame From(const engine::GlRenderer& renderer);
};

// The yardstick's interface: the same triangles uploaded in one go each frame and blended
// over the bound target with one draw per batch, as a hand-written HUD would.
class BareInterface {
public:
    explicit BareInterface(const InterfaceFrame& frame) : frame_(frame) {}
    bool Open(const engine::GlApi& gl);
    void Release();
    void Draw(int width, int height);
    int drawCalls = 0;

private:
    const InterfaceFrame& frame_;
    const engine::GlApi* gl_ = nullptr;
    engine::GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<GLuint> textures_;
};

}  // namespace bench
