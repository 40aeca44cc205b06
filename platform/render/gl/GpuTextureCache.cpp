/*
 * Holds the GPU side of two kinds of texture: images uploaded from Texture2D pixels and
 * framebuffers for cameras that draw into a RenderTexture. Both are keyed by object address, with
 * a weak pointer to tell when the object has died and its address may be reused. Get and Target
 * build or refresh an entry on demand, TargetColor just looks one up, and Sweep frees entries
 * whose owner is gone.
 */
#include "platform/render/gl/GpuTextureCache.h"

#include "platform/runtime/Log.h"

namespace engine {

void GpuTextureCache::Init(const GlApi& gl) {
    gl_ = &gl;
    // One white texel stands in for a missing texture, so a shader that multiplies by the sample
    // keeps its colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuTextureCache::Release() {
    if (gl_ == nullptr) {
        return;
    }
    for (auto& [key, e] : textures_) {
        gl_->DeleteTextures(1, &e.id);
    }
    textures_.clear();
    // Targets own a framebuffer and a depth buffer besides their colour texture, so they go
    // through FreeTarget.
    for (auto& [key, e] : targets_) {
        FreeTarget(*gl_, e.target);
    }
    targets_.clear();
    gl_->DeleteTextures(1, &white_);
    white_ = 0;
    gl_ = nullptr;
}

GLuint GpuTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        return white_;
    }
    Entry& e = textures_[texture.get()];
    // Three cases need an upload: a new entry, an address whose former owner has died, and pixels
    // whose version has changed.
    if (e.id == 0 || e.source.expired() || e.version != texture->version()) {
        Upload(e, *texture);
        e.source = texture;
        e.version = texture->version();
    }
    return e.id;
}

void GpuTextureCache::Upload(Entry& entry, const Texture2D& texture) {
    const GlApi& gl = *gl_;
    if (entry.id == 0) {
        gl.GenTextures(1, &entry.id);
    }
    gl.BindTexture(GL_TEXTURE_2D, entry.id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The storage is specified anew each time, so a texture may change size and keep its id.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texture.pixels().data());
    const bool point = texture.filterMode == FilterMode::Point;
    // Crisp shares Point's hard texel edges when magnified but blends between mip levels like the
    // smooth mode when shrunk.
    const bool sharpUpClose = point || texture.filterMode == FilterMode::Crisp;
    // Mip levels are derived from level 0, so this has to follow the pixel upload; both minifying
    // filters below read them.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                     point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sharpUpClose ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

const GpuTarget* GpuTextureCache::Target(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) {
        return nullptr;
    }
    TargetEntry& e = targets_[texture.get()];
    if (e.target.fbo == 0 || e.source.expired() || e.target.width != texture->width() ||
        e.target.height != texture->height()) {
        // MakeTarget writes new names over the old ones, so a target of the wrong size must be
        // freed first or its objects would leak. A new entry has just zero names, which FreeTarget
        // skips.
        FreeTarget(*gl_, e.target);
        if (!MakeTarget(*gl_, e.target, texture->width(), texture->height())) {
            Log::Error("RENDER", "camera texture " + texture->name + " could not be made");
            // Dropping the entry keeps a failed target out of later lookups and lets the next call
            // try again. The reference e is dead from here on.
            targets_.erase(texture.get());
            return nullptr;
        }
        e.source = texture;
    }
    // After a resize the pointer is the same but the GL names inside may differ, so don't hold on
    // to the names.
    return &e.target;
}

// Never creates a target: the result is 0 until Target has made one for this texture, and 0 again
// once its owner has died.
GLuint GpuTextureCache::TargetColor(const std::shared_ptr<RenderTexture>& texture) const {
    if (!texture) {
        return 0;
    }
    auto it = targets_.find(texture.get());
    if (it == targets_.end() || it->second.source.expired()) {
        return 0;
    }
    return it->second.target.color;
}

void GpuTextureCache::Sweep() {
    // Deleting needs the GL context current. erase returns the next entry, so the loop steps
    // forward by hand only when it keeps one.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            gl_->DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.source.expired()) {
            FreeTarget(*gl_, it->second.target);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GpuTextureCache::MakeTarget(const GlApi& gl, GpuTarget& target, int width, int height) {
    target.width = width;
    target.height = height;
    gl.GenTextures(1, &target.color);
    gl.BindTexture(GL_TEXTURE_2D, target.color);
    // A null pointer reserves storage without filling it, so the contents are undefined until
    // something clears or draws them.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is a single level here, and GL's default minifying filter expects mipmaps, so a filter
    // without them must be set for the texture to be sampled.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenRenderbuffers(1, &target.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.GenFramebuffers(1, &target.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, also on success, so callers must bind the target
    // themselves before drawing.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // A failed target is fully undone, which leaves its names and size at zero.
        FreeTarget(gl, target);
    }
    return ok;
}

void GpuTextureCache::FreeTarget(const GlApi& gl, GpuTarget& target) {
    if (target.fbo != 0) {
        gl.DeleteFramebuffers(1, &target.fbo);
    }
    if (target.color != 0) {
        gl.DeleteTextures(1, &target.color);
    }
    if (target.depth != 0) {
        gl.DeleteRenderbuffers(1, &target.depth);
    }
    // Resetting the names makes a second call do nothing, and fbo 0 tells Target to build it
    // again.
    target = {};
}

}  // namespace engine
