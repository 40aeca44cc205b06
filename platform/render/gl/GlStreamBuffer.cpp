/*
 * Sends triangles built on the CPU to one vertex buffer and draws ranges of them through one
 * vertex array. Callers fill vertices(), send it with Upload or UploadIfChanged, then call Draw.
 * Draw reads what was last sent, so later edits to the vector don't show until the next upload.
 */
#include "platform/render/gl/GlStreamBuffer.h"

#include <cstddef>
#include <cstring>

namespace engine {

void GlStreamBuffer::Init(const GlApi& gl) {
    gl_ = &gl;
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(StreamVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(StreamVertex, u)));
    gl.EnableVertexAttribArray(2);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(StreamVertex, r)));
    gl.BindVertexArray(0);
    vertices_.reserve(4096);
}

void GlStreamBuffer::Release() {
    if (gl_ == nullptr) {
        return;
    }
    gl_->DeleteVertexArrays(1, &vao_);
    gl_->DeleteBuffers(1, &vbo_);
    vao_ = vbo_ = 0;
    capacity_ = 0;
    sentValid_ = false;
    gl_ = nullptr;
}

void GlStreamBuffer::UploadIfChanged() {
    // The test for empty keeps memcmp away from the null data pointer an empty vector may have.
    if (sentValid_ && sent_.size() == vertices_.size() &&
        (vertices_.empty() || std::memcmp(sent_.data(), vertices_.data(),
                                          vertices_.size() * sizeof(StreamVertex)) == 0)) {
        return;
    }
    Upload();
    // Recorded after Upload, which clears sentValid_ itself.
    sent_.assign(vertices_.begin(), vertices_.end());
    sentValid_ = true;
}

void GlStreamBuffer::Upload() {
    // A direct Upload replaces the GPU contents without updating sent_, so the next
    // UploadIfChanged must not trust that copy.
    sentValid_ = false;
    const GlApi& gl = *gl_;
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
        // Growth leaves half as much again plus 256: 1000 vertices reserve 1756, so small
        // increases keep the same size.
        capacity_ = vertices_.size() + vertices_.size() / 2 + 256;
    }
    // Orphaning keeps the driver from waiting on draws of the previous contents.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(StreamVertex)),
                  nullptr, GL_STREAM_DRAW);
    if (!vertices_.empty()) {
        gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                         static_cast<GLsizeiptr>(vertices_.size() * sizeof(StreamVertex)),
                         vertices_.data());
    }
}

void GlStreamBuffer::Draw(size_t first, size_t count) const {
    if (count == 0) {
        return;
    }
    gl_->BindVertexArray(vao_);
    gl_->DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace engine
