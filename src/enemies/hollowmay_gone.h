#pragma once
// Fall guard on the ghost: below height -12 she is put back at floor height, x and z
// kept, with "FAlling!!" on the log.
#include "platform/core/component.h"

namespace hm {

struct HollowmayGone : Component {
  static constexpr float kLowest = -12;
  static constexpr float kFloorHeight = 1.564775f;

  void start() override;
  void update() override;
  static void describe(Describe<HollowmayGone>&) {}

 private:
  SceneObject* self_ = nullptr;
};

}  // namespace hm
