#pragma once
// The GLSL programs the renderer draws with, in one place so that whatever else draws the same
// picture (the render bench's plain GL program) draws it with the same programs.
#include <string>

namespace engine::gl::shaders {

// Lit per vertex: the built-in meshes are flat-faced boxes or smooth at a small size on screen,
// where per-pixel lighting looks the same, and the fragment work is what the software renderer
// spends most of a lawn frame on.
inline constexpr const char* MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 towardSun;
uniform vec3 sunColor;
uniform vec3 ambient;
out vec4 litColor;
void main() {
    // Normals go through the inverse transpose of rotation x scale, which is the same rotation
    // with each axis divided by its scale squared.
    vec3 axisScale = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                          dot(model[2].xyz, model[2].xyz));
    vec3 worldNormal = normalize(mat3(model) * (normal / max(axisScale, vec3(1e-12))));
    float lambert = max(dot(worldNormal, towardSun), 0.0);
    litColor = vec4(color.rgb * (ambient + sunColor * lambert), color.a);
    gl_Position = viewProjection * (model * vec4(position, 1.0));
}
)";

inline constexpr const char* MeshFragmentShader = R"(#version 330 core
in vec4 litColor;
out vec4 fragmentColor;
void main() { fragmentColor = litColor; }
)";

// Particles and lines: blended, a round sprite faded at its rim.
inline constexpr const char* BlendedVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 spritePosition;
uniform mat4 viewProjection;
out vec4 vertexColor;
out vec2 sprite;
void main() {
    vertexColor = color;
    sprite = spritePosition;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

inline constexpr const char* BlendedFragmentShader = R"(#version 330 core
in vec4 vertexColor;
in vec2 sprite;
out vec4 fragmentColor;
void main() {
    float alpha = vertexColor.a * (1.0 - smoothstep(0.7, 1.0, length(sprite)));
    if (alpha <= 0.0) discard;
    fragmentColor = vec4(vertexColor.rgb, alpha);
}
)";

// The 2D pass: textured, tinted quads in screen pixels, with optional rounded corners.
inline constexpr const char* QuadVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 fromCentre;
layout(location = 4) in vec2 halfSize;
layout(location = 5) in float cornerRadius;
uniform vec2 screenSize;
out vec2 texelPosition;
out vec4 tint;
out vec2 offset;
flat out vec2 halfExtent;
flat out float radius;
void main() {
    texelPosition = texel;
    tint = color;
    offset = fromCentre;
    halfExtent = halfSize;
    radius = cornerRadius;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// The 2D pass's fragment shader for quads showing a picture (`textured`) or a plain colour: the
/// texture fetch is the software renderer's dearest step in that pass, and plain-colour quads (the
/// bars and panels behind the UI) cover most of its pixels.
inline std::string QuadFragmentShader(bool textured) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") + R"(
uniform sampler2D picture;
in vec2 texelPosition;
in vec4 tint;
in vec2 offset;
flat in vec2 halfExtent;
flat in float radius;
out vec4 fragmentColor;
void main() {
#ifdef TEXTURED
    vec4 sampled = texture(picture, texelPosition / vec2(textureSize(picture, 0)));
#else
    vec4 sampled = vec4(1.0);
#endif
    float coverage = 1.0;
    if (radius > 0.0) {
        // Signed distance to the rounded rectangle; one pixel of soft edge.
        vec2 q = abs(offset) - (halfExtent - vec2(radius));
        float edgeDistance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - edgeDistance, 0.0, 1.0);
    }
    fragmentColor = sampled * tint * vec4(1.0, 1.0, 1.0, coverage);
}
)";
}

}  // namespace engine::gl::shaders
