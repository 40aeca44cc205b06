/*
 * Copies the interface of a finished game frame out of the renderer and replays it in another GL
 * context. The capture reads vertices, batches and texture pixels back to memory; opening turns
 * those pixels into new textures, and each draw uploads the vertices and issues the batches in
 * their captured order. A batch finds its picture by index, so pictures and textures must stay in
 * the same order. The captured frame is held by reference and must outlive its drawer, which has
 * to be opened before drawing and released with its context current.
 */
#include "bench/gameplay/BareInterface.h"

#include <cstddef>

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/UiRenderer.h"

namespace bench {

InterfaceFrame InterfaceFrame::From(const engine::GlRenderer& renderer) {
    const engine::GlApi& gl = renderer.gl();
    const engine::UiRenderer& ui = renderer.interface();
    InterfaceFrame frame;
    // The vertices of skipped batches are copied too, so each kept batch's first offset stays
    // valid unchanged.
    frame.vertices = ui.vertices();
    std::vector<GLuint> ids;
    for (const engine::UiRenderer::Batch& b : ui.batches()) {
        if (b.camera != nullptr) {
            continue;  // drawn through a camera: none in free roaming
        }
        const GLuint id = ui.TextureOf(b);
        // Pictures are shared by texture name: batches using textures 7, 9, 7 get indices 0, 1, 0
        // and two pictures are read back.
        size_t index = 0;
        while (index < ids.size() && ids[index] != id) {
            ++index;
        }
        if (index == ids.size()) {
            ids.push_back(id);
            Picture p;
            GLint width = 0, height = 0, format = 0, mip = 0;
            gl.BindTexture(GL_TEXTURE_2D, id);
            gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
            gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
            // A level that was never defined reports width 0, so a positive width at level 1 means
            // there are mipmaps.
            gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &mip);
            p.width = width;
            p.height = height;
            p.coverage = format == GL_R8;
            p.mipmapped = mip > 0;
            p.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) *
                            (p.coverage ? 1 : 4));
            // Rows are packed to 4 bytes by default: a one-channel row 5 pixels wide would take 8
            // bytes and overrun the tightly sized buffer.
            gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
            gl.GetTexImage(GL_TEXTURE_2D, 0, p.coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                           p.pixels.data());
            frame.pictures.push_back(std::move(p));
        }
        frame.batches.push_back({b.first, b.count, index});
    }
    return frame;
}

bool BareInterface::Open(const engine::GlApi& gl) {
    // Set before the build, so Release also works after a failed Open; GL ignores deleting the
    // name 0.
    gl_ = &gl;
    if (!program_.Build(gl, "bare interface", engine::shaders::kColorVertex,
                        engine::shaders::kColorFragment)) {
        return false;
    }
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(engine::StreamVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(engine::StreamVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(engine::StreamVertex, u)));
    gl.EnableVertexAttribArray(2);
    // Four bytes starting at r, normalised so that 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(engine::StreamVertex, r)));
    gl.BindVertexArray(0);
    for (const InterfaceFrame::Picture& p : frame_.pictures) {
        GLuint id = 0;
        gl.GenTextures(1, &id);
        gl.BindTexture(GL_TEXTURE_2D, id);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (p.coverage) {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.width, p.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                          p.pixels.data());
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, p.pixels.data());
        }
        if (p.mipmapped) {
            // Only level 0 was copied, so the smaller levels are rebuilt here; a mipmap filter
            // without them would leave the texture incomplete.
            gl.GenerateMipmap(GL_TEXTURE_2D);
        }
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                         p.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures_.push_back(id);
    }
    return true;
}

void BareInterface::Release() {
    // Makes a second call, or one without Open, do nothing.
    if (gl_ == nullptr) {
        return;
    }
    program_.Release();
    gl_->DeleteVertexArrays(1, &vao_);
    gl_->DeleteBuffers(1, &vbo_);
    if (!textures_.empty()) {
        gl_->DeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }
    textures_.clear();
    gl_ = nullptr;
}

void BareInterface::Draw(int width, int height) {
    const engine::GlApi& gl = *gl_;
    drawCalls = 0;
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(frame_.vertices.size() * sizeof(engine::StreamVertex)),
                  frame_.vertices.data(), GL_STREAM_DRAW);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Column-major, pixels to clip space with the origin at the bottom left: at width 1280, x = 0
    // gives -1, 640 gives 0 and 1280 gives 1.
    const float projection[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    gl.UseProgram(program_.id());
    gl.UniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, projection);
    gl.Uniform1i(program_.Uniform("uTex"), 0);
    gl.Uniform1i(program_.Uniform("uFogMode"), 0);
    // Without depth, later batches simply cover earlier ones.
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    for (const InterfaceFrame::Batch& b : frame_.batches) {
        gl.BindTexture(GL_TEXTURE_2D, textures_[b.picture]);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls;
    }
    gl.Disable(GL_BLEND);
    // Depth writes must come back on, since the mask also blocks depth clears.
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
}

}  // namespace bench
