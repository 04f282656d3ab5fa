#pragma once
// GLSL ES 3.00 sources of the world pass.

namespace hm::desktop::shaders {

inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUv;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uUv.xy + uUv.zw;
  gl_Position = uViewProj * w;
}
)";

// Lights: pos.w is the type (0 directional, 1 point, 2 spot), dir.w the range,
// cone.xy the cosines of the outer and inner half angles.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
const int kMaxLights = 8;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uFog;
uniform int uLightCount;
uniform vec4 uLightPos[kMaxLights];
uniform vec4 uLightDir[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightCone[kMaxLights];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < kMaxLights; ++i) {
    if (i >= uLightCount) break;
    int type = int(uLightPos[i].w + 0.5);
    vec3 l;
    float att = 1.0;
    if (type == 0) {
      l = -uLightDir[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float x = dist / uLightDir[i].w;
      float w = clamp(1.0 - x * x, 0.0, 1.0);
      att = w * w / (1.0 + 4.0 * x * x);
      if (type == 2) att *= smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, uLightDir[i].xyz));
    }
    light += uLightColor[i].rgb * (max(dot(n, l), 0.0) * att);
  }
  vec3 c = base.rgb * light;
  c *= exp(-uFog * length(vWorld - uCamera));
  fragColor = vec4(c, base.a);
}
)";

}  // namespace hm::desktop::shaders
