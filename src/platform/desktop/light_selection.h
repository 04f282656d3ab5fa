#pragma once
// Which lights reach a drawn object, and the soft edge of a spot light's cone. Plain
// CPU code shared by the GL renderer and its tests.
#include <cstddef>
#include "platform/base/math.h"

namespace hm {
class Light;
}

namespace hm::desktop {

inline constexpr int kMaxLightsPerDraw = 8;

// A light as the shader takes it: world position and the direction it shines along.
struct SceneLight {
  const Light* light = nullptr;
  int type = 0;  // 0 directional, 1 point, 2 spot
  Vec3 position{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 color{1, 1, 1};  // colour times intensity
  float range = 10;
  float cosOuter = 0, cosInner = 0;  // spot cone half angles
};

// The spot cone fades from full light at the inner angle to none at the outer one
// (the light's spotAngle, the full opening).
float spotInnerAngle(float spotAngle);

SceneLight toSceneLight(const Light& light);

// Picks up to `maxOut` of `lights` for an object whose world box is lo..hi:
// directional lights first, then point and spot lights whose range reaches the box,
// the brightest at the box first. Writes indices into `out`; returns the count.
int selectLights(const SceneLight* lights, std::size_t count, Vec3 lo, Vec3 hi, int* out, int maxOut);

}  // namespace hm::desktop
