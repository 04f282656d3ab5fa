#pragma once
// Keeps the head's pitch within -40..30 degrees (320..360 and 0..30).
#include "platform/core/component.h"

namespace hm {

struct PitchStop : Component {
  Ref<SceneObject> player;
  Ref<SceneObject> playerHead;
  float y = 10, z = 10;  // the player's local yaw and roll, refreshed every frame
  float Pitch = 10, PitchMax = 300, PitchMin = 10;  // declared, unused
  void update() override;
  static void describe(Describe<PitchStop>& d);
};

}  // namespace hm
