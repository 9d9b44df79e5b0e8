/*
 * Compiles two shader stages, links them into one OpenGL program and sets its uniforms. Build
 * leaves a usable program only when all three steps succeed, and releases what it made when one
 * fails. Every call needs a current GL context, and Set writes to whichever program is in use, so
 * Use comes first.
 */
#include "Platform/Windowed/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace {

// Returns 0 on failure, with the driver's log in `error` and the shader already deleted.
unsigned Compile(GLenum stage, std::string_view source, std::string& error) {
    const unsigned shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a null character.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint logLength = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        // The extra zeroed byte keeps the log a valid string even when the driver reports length
        // 0.
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        // Back to 0 so that the destructor does not delete the program a second time.
        program = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(program); }

// Gives -1 for a name the linked program does not use; setting that location is silently ignored.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

void GlProgram::Set(int location, float value) { glUniform1f(location, value); }
void GlProgram::Set(int location, int value) { glUniform1i(location, value); }
void GlProgram::Set(int location, const Vector2& value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const Vector3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const Vector4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const Matrix4& value) {
    // No transpose, as glm stores matrices by column, the way OpenGL reads them.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
