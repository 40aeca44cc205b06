/*
 * Turns the frame's interface draw list into one vertex stream cut into batches, then draws the
 * batches of one camera at a time. After a successful Init, BeginFrame runs once per frame and
 * fills the stream, the batches and the glyph atlas; DrawCanvases can then follow for several
 * cameras, sharing that data. The vertex upload waits for the first DrawCanvases call that has
 * something to draw. Batches keep the list's order, which alone decides what covers what.
 */
#include "platform/render/gl/UiRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/UiImageBuilder.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// The glyph atlas is a texture of its own; this marks its batches until it is uploaded.
constexpr GLuint kAtlasTexture = ~GLuint{0};

}  // namespace

bool UiRenderer::Init(const GlApi& gl, GpuTextureCache& textures) {
    gl_ = &gl;
    textures_ = &textures;
    if (!program_.Build(gl, "interface", shaders::kColorVertex, shaders::kColorFragment)) {
        return false;
    }
    viewProjection_ = program_.Uniform("uViewProjection");
    tex_ = program_.Uniform("uTex");
    fogMode_ = program_.Uniform("uFogMode");
    stream_.Init(gl);
    fonts_.Load(FontLibrary::DefaultDirectories());
    atlas_.Init(gl, fonts_);
    text_.Init(fonts_, atlas_);
    batches_.reserve(64);
    return true;
}

void UiRenderer::Release() {
    if (gl_ == nullptr) {
        return;
    }
    program_.Release();
    stream_.Release();
    atlas_.Release();
    gl_ = nullptr;
}

// Only the last batch may grow, and only when the new vertices follow it directly: 6 vertices at 0
// and then 6 at 6 become one batch of 12. Merging with an earlier batch would move an item beneath
// those drawn in between.
void UiRenderer::AddBatch(const void* camera, GLuint texture, size_t first, size_t count) {
    if (count == 0) {
        return;
    }
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.camera == camera && last.texture == texture && last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    batches_.push_back({camera, texture, first, count});
}

void UiRenderer::BeginFrame(Runtime& runtime) {
    stream_.Clear();
    // Cleared ahead of the early return, so a frame without a UiSystem leaves no batches and
    // DrawCanvases stops before it uses gl_.
    batches_.clear();
    uploaded_ = false;
    auto* ui = runtime.FindService<UiSystem>();
    if (ui == nullptr || gl_ == nullptr) {
        return;
    }
    atlas_.BeginFrame();
    const RenderWorld& world = RenderWorld::Of(runtime);
    auto& out = stream_.vertices();
    for (const UiDrawItem& item : ui->BuildDrawList()) {
        const void* camera =
            item.canvas->drawsAsOverlay() ? nullptr : item.canvas->worldCamera.get();
        // Taken before the builders append to the stream; their return value is the vertex count
        // of the batch that starts here.
        const size_t first = out.size();
        if (item.text != nullptr) {
            AddBatch(camera, kAtlasTexture, first, text_.Build(item, out));
        } else if (item.image != nullptr) {
            GLuint texture = textures_->white();
            Vector2 size;
            const Sprite& sprite = item.image->sprite;
            if (!sprite.empty()) {
                if (const Picture* p = world.FindPicture(sprite.name)) {
                    if (p->texture) {
                        texture = textures_->Get(p->texture);
                        size = {static_cast<float>(p->texture->width()),
                                static_cast<float>(p->texture->height())};
                    } else if (p->target) {
                        // A map camera's picture; black until the camera first drew.
                        const GLuint color = textures_->TargetColor(p->target);
                        texture = color != 0 ? color : texture;
                        size = {static_cast<float>(p->target->width()),
                                static_cast<float>(p->target->height())};
                    }
                }
            }
            AddBatch(camera, texture, first, UiImageBuilder::Build(item, size, out));
        }
    }
}

GLuint UiRenderer::TextureOf(const Batch& batch) const {
    return batch.texture == kAtlasTexture ? atlas_.texture() : batch.texture;
}

// A null camera draws the overlay canvases, whose batches carry a null key. The pointer is only
// compared, never dereferenced.
void UiRenderer::DrawCanvases(Runtime& /*runtime*/, const Camera* camera, int width, int height,
                              RenderStats& stats) {
    const void* key = camera;
    bool any = false;
    for (const Batch& b : batches_) {
        any = any || b.camera == key;
    }
    if (!any) {
        return;
    }
    const GlApi& gl = *gl_;
    if (!uploaded_) {
        stream_.UploadIfChanged();
        uploaded_ = true;
    }
    // Runs after BeginFrame has built all the texts, and its result replaces the kAtlasTexture
    // mark in the loop below.
    const GLuint atlas = atlas_.Upload();
    // Screen pixels, origin at the bottom left, to clip space.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Column by column, with the translation last: at a width of 800, x = 0 maps to -1, 400 to 0
    // and 800 to 1.
    const float projection[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    gl.UseProgram(program_.id());
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, projection);
    gl.Uniform1i(tex_, 0);
    gl.Uniform1i(fogMode_, 0);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    // Clockwise radial fills wind their triangles the other way, so culling would drop some
    // shapes.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 over an opaque target stays 1,
    // where GL_SRC_ALPHA would leave 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        if (b.camera != key) {
            continue;
        }
        gl.BindTexture(GL_TEXTURE_2D, b.texture == kAtlasTexture ? atlas : b.texture);
        stream_.Draw(b.first, b.count);
        stats.drawCalls++;
        stats.triangles += b.count / 3;
    }
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
}

}  // namespace engine
