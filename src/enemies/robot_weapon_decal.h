#pragma once
// A bullet hole's lifetime: the object goes 0.3 s (scaled) after it first becomes
// active. The gun's template stays inactive, so only its copies run this.
#include "platform/core/component.h"

namespace hm {

struct DestroyBulletHole : Component {
  static constexpr float kLifetime = 0.3f;

  void awake() override;
  static void describe(Describe<DestroyBulletHole>&) {}
};

}  // namespace hm
