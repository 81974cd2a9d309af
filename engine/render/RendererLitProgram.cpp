// The world pass's lit program: its sixteen builds from one source.
#include <string>

#include "engine/render/RendererParts.hpp"

namespace engine::render {
namespace {

// Assembles the GLSL that draws and lights world meshes and looks up its uniforms. LitSource turns
// the four variant bits into 0 or 1 switches placed before each shader body, and the LitProgram
// constructor makes one program from the pair and keeps the uniform locations. Both bodies work
// out VERTEX_LIGHT by the same rule and must go on agreeing, because it decides what passes
// between them: finished light per vertex, or a normal that the fragment shader lights itself.
const char* kLitVertex = R"(
#define VERTEX_LIGHT (FACETED == 1 && FLAT == 0)
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if SINGLE
uniform mat4 uModel;
uniform vec4 uInstanceColor;
uniform vec4 uUvTransform;
uniform mat3 uNormalMatrix;
#define aModel uModel
#define aInstanceColor uInstanceColor
#define aUvTransform uUvTransform
#define aNormalMatrix uNormalMatrix
#else
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aUvTransform;
layout(location = 10) in mat3 aNormalMatrix;
#endif
uniform mat4 uViewProjection;
#if VERTEX_LIGHT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
flat out vec3 vLight;
flat out vec4 vColor;
#elif FACETED
flat out vec3 vNormal;
flat out vec4 vColor;
#else
out vec3 vNormal;
out vec4 vColor;
#endif
#if FLAT
out vec3 vWorld;
#endif
#if TEXTURED
out vec2 vUv;
#endif
void main() {
  vec3 normal = aNormalMatrix * aNormal;
#if VERTEX_LIGHT
  float facing = max(dot(normalize(normal), -uLightDirection), 0.0);
  vLight = mix(vec3(1.0), uAmbient + uLightColor * facing, uLit);
#else
  vNormal = normal;
#endif
  vec4 world = aModel * vec4(aPosition, 1.0);
#if FLAT
  vWorld = world.xyz;
#endif
#if TEXTURED
  vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
  vColor = aColor * aInstanceColor;
  gl_Position = uViewProjection * world;
}
)";

// uLit blends from plain white light at 0, which leaves the base colour as it is, to ambient plus
// sun at 1. The light uniforms are declared here only in builds whose vertex shader does not
// declare them: GLSL ES wants a uniform used by both stages to have one precision, and floats
// default to highp there but are mediump here.
const char* kLitFragment = R"(
#define VERTEX_LIGHT (FACETED == 1 && FLAT == 0)
precision mediump float;
#if VERTEX_LIGHT
flat in vec3 vLight;
flat in vec4 vColor;
#else
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
#if FACETED
flat in vec3 vNormal;
flat in vec4 vColor;
#else
in vec3 vNormal;
in vec4 vColor;
#endif
#endif
#if FLAT
in vec3 vWorld;
#endif
#if TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 base = texture(uTexture, vUv) * vColor;
#else
  vec4 base = vColor;
#endif
#if VERTEX_LIGHT
  vec3 light = vLight;
#else
  // Meshes without normals shade flat from their triangles. The world is left-handed, so the
  // screen-space cross product points away from the viewer and is turned round.
#if FLAT
  vec3 normal = dot(vNormal, vNormal) > 1e-6 ? normalize(vNormal) : -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#else
  vec3 normal = normalize(vNormal);
#endif
  float facing = max(dot(normal, -uLightDirection), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * facing, uLit);
#endif
  fragColor = vec4(base.rgb * light, base.a);
}
)";

std::string LitSource(const char* body, int variant) {
  // The line break in each value ends its #define, so the next one starts on its own line.
  const auto flag = [variant](int bit) { return (variant & bit) != 0 ? "1\n" : "0\n"; };
  // GLSL ES needs #version on the very first line, so the switches come after it. Variant 5 (1 +
  // 4) gives TEXTURED 1, SINGLE 0, FLAT 1 and FACETED 0.
  return std::string("#version 300 es\n#define TEXTURED ") + flag(1) + "#define SINGLE " + flag(2) + "#define FLAT " +
         flag(4) + "#define FACETED " + flag(8) + body;
}

}  // namespace

Renderer::LitProgram::LitProgram(int variant)
    : program(LitSource(kLitVertex, variant), LitSource(kLitFragment, variant), "lit " + std::to_string(variant)) {
  viewProjection = program.Uniform("uViewProjection");
  // Variants 8 to 11 use the light in the vertex shader and the others in the fragment shader; one
  // lookup serves both, as uniforms belong to the linked program.
  lightDirection = program.Uniform("uLightDirection");
  lightColor = program.Uniform("uLightColor");
  ambient = program.Uniform("uAmbient");
  lit = program.Uniform("uLit");
  // Declared only in single-copy builds; the others read the same four values from instance
  // attributes 4 to 12.
  model = program.Uniform("uModel");
  instanceColor = program.Uniform("uInstanceColor");
  uvTransform = program.Uniform("uUvTransform");
  normalMatrix = program.Uniform("uNormalMatrix");
}

}  // namespace engine::render
