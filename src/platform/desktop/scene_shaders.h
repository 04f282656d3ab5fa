#pragma once
// GLSL ES 3.00 sources of the world pass.
#include <string>

namespace hm::desktop::shaders {

// The world pass's vertex shader; with SKINNED defined each vertex is moved by up to
// four joint matrices instead of uModel. Joint matrices come as their top three rows
// (the fourth is 0 0 0 1), three vec4 a joint, so that 64 joints fit in the 256
// vectors every GLES 3 device has for vertex uniforms. With BAKED defined the
// vertices are already in world space and carry, per baked light, its share of the
// light at that vertex; the light's current colour comes from uBakeColor.
inline constexpr const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uUv;  // scale xy, offset zw
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
const int kMaxJoints = 64;
uniform vec4 uJoints[kMaxJoints * 3];
mat4 joint(float index) {
  int i = int(index + 0.5) * 3;
  return transpose(mat4(uJoints[i], uJoints[i + 1], uJoints[i + 2], vec4(0.0, 0.0, 0.0, 1.0)));
}
#elif defined(BAKED)
layout(location = 4) in vec4 aBake0;
layout(location = 5) in vec4 aBake1;
uniform vec3 uBakeColor[8];
out vec3 vBaked;
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef SKINNED
  mat4 skin = aWeights.x * joint(aJoints.x) + aWeights.y * joint(aJoints.y) +
              aWeights.z * joint(aJoints.z) + aWeights.w * joint(aJoints.w);
  vec4 w = skin * vec4(aPos, 1.0);
  vNormal = mat3(skin) * aNormal;
#elif defined(BAKED)
  vec4 w = vec4(aPos, 1.0);
  vNormal = aNormal;
  vBaked = uBakeColor[0] * aBake0.x + uBakeColor[1] * aBake0.y + uBakeColor[2] * aBake0.z +
           uBakeColor[3] * aBake0.w + uBakeColor[4] * aBake1.x + uBakeColor[5] * aBake1.y +
           uBakeColor[6] * aBake1.z + uBakeColor[7] * aBake1.w;
#else
  vec4 w = uModel * vec4(aPos, 1.0);
  vNormal = uNormalMat * aNormal;
#endif
  vWorld = w.xyz;
  vUv = aUv * uUv.xy + uUv.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

enum class LitVariant { Plain, Skinned, Baked };

inline const char* litDefine(LitVariant v) {
  return v == LitVariant::Skinned ? "#define SKINNED 1\n" : v == LitVariant::Baked ? "#define BAKED 1\n" : "";
}

inline std::string litVertexSource(LitVariant v) { return std::string("#version 300 es\n") + litDefine(v) + kLitVertexBody; }

// Lights, one formula for every kind so that no pixel runs a branch per kind:
// pos.xyz is the position (w = 1) or, for a directional light, the direction
// towards it (w = 0); dir.xyz is where a spot points and dir.w 1 / range (0: no
// falloff); cone.xy are the cosines of the spot's outer and inner half angles
// (-3, -2 for a light with no cone). BAKED adds the baked lights' sum from the
// vertices.
inline constexpr const char* kLitFragmentBody = R"(
precision highp float;
const int kMaxLights = 8;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uFog;
uniform vec4 uLightPos[kMaxLights];
uniform vec4 uLightDir[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightCone[kMaxLights];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#ifdef BAKED
in vec3 vBaked;
#endif
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor * texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
#ifdef BAKED
  light += vBaked;
#endif
  // A program per light count: the loop's length is a constant the compiler unrolls
  // exactly (a loop to a uniform count, or to the array's size with the unused
  // lights masked off, costs a software rasteriser far more per pixel).
  for (int i = 0; i < LIGHTS; ++i) {
    vec4 p = uLightPos[i];
    vec3 d = p.xyz - vWorld * p.w;
    float inv = inversesqrt(max(dot(d, d), 1e-8));
    vec3 l = d * inv;
    float x = uLightDir[i].w / inv;  // distance / range
    float w = clamp(1.0 - x * x, 0.0, 1.0);
    float att = w * w / (1.0 + 4.0 * x * x) * smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, uLightDir[i].xyz));
    light += uLightColor[i].rgb * (max(dot(n, l), 0.0) * att);
  }
  vec3 c = base.rgb * light;
  c *= exp(-uFog * length(vWorld - uCamera));
  fragColor = vec4(c, base.a);
}
)";

// The fragment shader for exactly `lights` lights (0..8).
inline std::string litFragmentSource(LitVariant v, int lights) {
  return std::string("#version 300 es\n") + litDefine(v) + "#define LIGHTS " + std::to_string(lights) + "\n" +
         kLitFragmentBody;
}

}  // namespace hm::desktop::shaders
