/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program until
 * Release, the next Build or the destructor. Compile logs errors and returns 0, which Build turns
 * into false. The OpenGL context must still be current whenever a built program is released.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

#include "platform/runtime/Log.h"

namespace engine {

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (gl_ != nullptr && program_ != 0) {
        gl_->DeleteProgram(program_);
    }
    program_ = 0;
}

GLuint GlProgram::Compile(GLenum kind, const char* source, const char* name) {
    const GLuint shader = gl_->CreateShader(kind);
    gl_->ShaderSource(shader, 1, &source, nullptr);
    gl_->CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl_->GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed character, so log.data() is a valid string even when the driver has
        // no message.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl_->GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("RENDER", std::string(name) +
                                 (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log.data());
        gl_->DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(const GlApi& gl, const char* name, const char* vertexSource,
                      const char* fragmentSource) {
    gl_ = &gl;
    // A rebuild drops the earlier program first, so after a failed Build id() is 0 and Uniform
    // gives -1.
    Release();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even when the vertex shader failed, so one run logs the errors of both.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs == 0 || fs == 0) {
        if (vs != 0) {
            gl.DeleteShader(vs);
        }
        if (fs != 0) {
            gl.DeleteShader(fs);
        }
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    gl.LinkProgram(program_);
    // An attached shader is only marked for deletion here and goes away together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("RENDER", std::string(name) + " program: " + log.data());
        Release();
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) const {
    return program_ != 0 ? gl_->GetUniformLocation(program_, name) : -1;
}

}  // namespace engine
