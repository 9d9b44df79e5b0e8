#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Math.h"

// A linked vertex + fragment shader pair. Uniforms are looked up by name once and cached by the
// caller as locations.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` set when a stage does not compile or the pair does not link.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;

    static void Set(int location, float value);
    static void Set(int location, int value);
    static void Set(int location, const Vector2& value);
    static void Set(int location, const Vector3& value);
    static void Set(int location, const Vector4& value);
    static void Set(int location, const Matrix4& value);

private:
    unsigned program = 0;
};
