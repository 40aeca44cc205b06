#pragma once

#include <string>

#include "platform/render/gl/GlApi.h"

namespace engine {

// One linked shader program. Attribute slots are fixed by the sources
// (layout(location = n)), so programs share vertex arrays.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure logs the compiler's words and returns false.
    bool Build(const GlApi& gl, const char* name, const char* vertexSource,
               const char* fragmentSource);
    void Release();

    GLuint id() const { return program_; }
    // -1 when the program has no such uniform (an optimised-away one included).
    GLint Uniform(const char* name) const;

private:
    GLuint Compile(GLenum kind, const char* source, const char* name);

    const GlApi* gl_ = nullptr;
    GLuint program_ = 0;
};

}  // namespace engine
