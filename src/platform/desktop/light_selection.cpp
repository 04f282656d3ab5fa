/*
 * Converts scene lights to plain values for the shader, then ranks them against an object's box.
 * Scores and indices move together through one insertion pass, which needs no allocation.
 */
#include "platform/desktop/light_selection.h"

#include <algorithm>
#include <cmath>
#include "platform/render/light.h"
#include "platform/core/scene_object.h"

namespace hm::desktop {

float spotInnerAngle(float spotAngle) { return spotAngle * 0.7f; }

SceneLight toSceneLight(const Light& l) {
  SceneLight s;
  s.light = &l;
  s.type = l.lightType == LightType::Directional ? 0 : l.lightType == LightType::Point ? 1 : 2;
  s.position = l.object().position();
  s.direction = l.object().forward();
  const float k = std::max(l.intensity, 0.0f);
  s.color = {l.color.r * k, l.color.g * k, l.color.b * k};
  // The floor keeps later divisions by range finite.
  s.range = std::max(l.range, 0.001f);
  const float outer = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f;
  s.cosOuter = std::cos(outer * kDeg2Rad);
  // A spotAngle of 60 gives an outer half angle of 30 degrees and an inner one of 21, so cosInner
  // is the larger cosine.
  s.cosInner = std::cos(spotInnerAngle(outer * 2) * 0.5f * kDeg2Rad);
  return s;
}

int selectLights(const SceneLight* lights, std::size_t count, Vec3 lo, Vec3 hi, int* out, int maxOut) {
  int n = 0;
  float score[kMaxLightsPerDraw * 4] = {};
  const int cap = std::min(maxOut, kMaxLightsPerDraw * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const SceneLight& l = lights[i];
    float s;
    if (l.type == 0) {
      s = 1e30f;  // directional lights reach everything
    } else {
      const Vec3 nearest = glm::clamp(l.position, lo, hi);
      const float d = glm::length(nearest - l.position);
      if (d >= l.range) continue;
      const float x = d / l.range;
      // Brightness 2 at half the range scores 2 * (1 - 0.25) = 1.5.
      s = std::max({l.color.x, l.color.y, l.color.z}) * (1 - x * x);
    }
    // Insert by falling score, dropping the weakest when full.
    int at = n;
    while (at > 0 && score[at - 1] < s) --at;
    if (at >= cap) continue;
    // When full, the shift overwrites the last entry, which is the weakest.
    const int last = std::min(n, cap - 1);
    for (int k = last; k > at; --k) {
      out[k] = out[k - 1];
      score[k] = score[k - 1];
    }
    out[at] = static_cast<int>(i);
    score[at] = s;
    if (n < cap) ++n;
  }
  return n;
}

}  // namespace hm::desktop
