#pragma once

// GLSL of the renderer's programs. The world bends with the squared distance ahead of the camera
// (by "_CurveStrength" down and a fraction of it sideways), in every program that draws in 3D, so
// meshes, particles and shadows stay on the same curve.
namespace ShaderSources {

// The first lines of every program: OpenGL 3.3 core on the desktop, OpenGL ES 3.00 in a browser
// (WebGL 2), whose fragment stage has no default float precision. The bodies are the same.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kVersion = "#version 330 core\n";
#endif

inline constexpr const char* kCurve = R"(
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;   // horizontal
uniform float uCurveStrength;
uniform float uCurveSideways;
vec3 Curve(vec3 world) {
    float ahead = max(dot(world - uCameraPosition, uCameraForward), 0.0);
    float bend = ahead * ahead;
    vec3 side = vec3(uCameraForward.z, 0.0, -uCameraForward.x);
    return world - vec3(0.0, uCurveStrength * bend, 0.0) - side * (uCurveSideways * bend);
}
)";

inline constexpr const char* kFog = R"(
uniform vec3 uFogColor;
uniform vec2 uFogRange;
float FogAmount(float distance) {
    float f = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
}
vec3 Fog(vec3 color, float distance) { return mix(color, uFogColor, FogAmount(distance)); }
)";

// These faceted meshes are lit per vertex: diffuse and ambient follow the normal, which is constant
// across a face, and the fog changes slowly across the finely split long meshes. Only the rim, which
// follows the eye across large near faces, is shaded per pixel, from a cheap inverse square root.
// With the normal fixed across a face, its product with the way to the eye is linear there, so one
// number carries it instead of the normal's three (fewer values to set up and interpolate).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vFogged;     // lit and fogged colour; a: alpha
out float vRimShare;  // how much of the rim the fog leaves
out float vFacing;    // the normal along the way to the eye: linear across a flat face
out vec3 vToEye;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 world = Curve((model * vec4(aPosition, 1.0)).xyz);
    // Inverse transpose of rotation x scale without inverting: divide by the squared axis lengths.
    mat3 m = mat3(model);
    vec3 inverseScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12),
                              1.0 / max(dot(m[2], m[2]), 1e-12));
    vec3 n = normalize(m * (aNormal * inverseScale2));
    vec4 color = aColor * iColor;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = color.rgb * (ambient + uLightColor * diffuse) + iEmissive.rgb;
    vToEye = uCameraPosition - world;
    float distance = length(vToEye);
    // Fog(lit + rim) = Fog(lit) + rim x (1 - fog), so the rim can be added per pixel afterwards.
    vFogged = vec4(Fog(lit, distance), color.a);
    vRimShare = 1.0 - FogAmount(distance);
    vFacing = dot(n, vToEye);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vFogged;
in float vRimShare;
in float vFacing;
in vec3 vToEye;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    // A light rim on edges turned away from the eye keeps shapes apart from what is behind them.
    float edge = 1.0 - max(vFacing * inversesqrt(max(dot(vToEye, vToEye), 1e-8)), 0.0);
    float rim = edge * edge * edge * 0.22;
    fragColor = vec4(vFogged.rgb + uLightColor * (rim * vRimShare), vFogged.a);
}
)";

// The sky is shaded at a fraction of the resolution (it has no sharp detail but the sun's disc)
// over the band of the screen where it can show: from just below the horizon line to the top.
// The band's quad has its corners at x -1 and 1 and y `uBandBottom` and 1.
inline constexpr const char* kSkyBand = R"(
uniform float uBandBottom;
vec2 BandCorner() {
    return vec2(float((gl_VertexID & 1) * 2 - 1), (gl_VertexID & 2) != 0 ? 1.0 : uBandBottom);
}
)";

inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 ndc = BandCorner();
    // The ray to the far plane, kept homogeneous so it interpolates exactly across the band.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz - uCameraPosition * far.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform float uClouds;
uniform float uTime;
out vec4 fragColor;
float Hash(vec2 p) {
    // Arithmetic only: no sin, which is slow on software rasterisers.
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec3 dir = normalize(vRay);
    float up = max(dir.y, 0.0);
    vec3 color = mix(uHorizon, uSkyTop, smoothstep(0.0, 0.55, up));
    // Sun disc and glow by repeated squaring rather than pow.
    float sun = max(dot(dir, uSunDirection), 0.0);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    color += uSunColor * (smoothstep(0.9975, 0.999, sun) * 1.2 + s8 * s4 * 0.18 + s16 * 0.1);
    if (uClouds > 0.5 && dir.y > 0.02) {
        // Soft cloud sheets on a plane above: two octaves of value noise, faded towards the horizon.
        vec2 uv = dir.xz / dir.y * 0.9 + vec2(uTime * 0.01, uCameraPosition.z * 0.002);
        float n = Noise(uv) * 0.65 + Noise(uv * 2.7 + 3.1) * 0.35;
        float cover = smoothstep(0.55, 0.8, n) * smoothstep(0.02, 0.25, dir.y);
        color = mix(color, vec3(1.0), cover * 0.85);
    }
    fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 centre = Curve(iPositionSize.xyz);
    vec3 world = centre + (uCameraRight * corner.x + uCameraUp * corner.y) * (iPositionSize.w * 0.5);
    vCorner = corner;
    vColor = iColor;
    vDistance = length(centre - uCameraPosition);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.003) discard;
    fragColor = vec4(Fog(vColor.rgb, vDistance), alpha);
}
)";

// The canvas: rounded rectangles (signed distance of a box with rounded corners), soft circles
// and glyphs from the atlas. Shapes, letters and large plain rectangles each have a program of
// their own, sharing this vertex stage: on a software rasteriser each pixel pays for every path of
// its program, so none carries another's.
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;   // half width, half height, corner radius, kind (0 box, 1 glyph, 2 upper half, 3 lower half)
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
layout(location = 5) in float aBorder;
uniform vec2 uScreenSize;
out vec2 vLocal;
flat out vec4 vShape;
out vec4 vColor;
out vec2 vUv;
flat out float vBorder;
void main() {
    vLocal = aLocal;
    vShape = aShape;
    vColor = aColor;
    vUv = aUv;
    vBorder = aBorder;
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";


inline constexpr const char* kCanvasGlyphFragment = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uAtlas;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    if (fragColor.a <= 0.002) discard;
}
)";

inline constexpr const char* kCanvasShapeFragment = R"(
in vec2 vLocal;
flat in vec4 vShape;
in vec4 vColor;
flat in float vBorder;
out vec4 fragColor;
void main() {
    vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float alpha = clamp(0.5 - d, 0.0, 1.0);
    if (vBorder > 0.0) alpha *= clamp(d + vBorder + 0.5, 0.0, 1.0);
    if (vShape.w > 1.5 && vShape.w < 2.5) alpha *= clamp(0.5 - vLocal.y, 0.0, 1.0);  // upper half only
    if (vShape.w > 2.5) alpha *= clamp(0.5 + vLocal.y, 0.0, 1.0);                    // lower half only
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
    if (fragColor.a <= 0.002) discard;
}
)";

inline constexpr const char* kCanvasPlainFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace ShaderSources
