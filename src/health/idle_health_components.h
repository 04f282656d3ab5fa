#pragma once
// Health-side components the scenes may carry that do nothing in play.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class UiRect;

struct GiveLastChanceToPlayer : Component {
  Ref<SceneObject> player;
  static void describe(Describe<GiveLastChanceToPlayer>& d);
};

// Its sizes and rectangle are kept; it stretches nothing (HealthMeter shows health).
struct HealthBarStretch : Component {
  float scaledWidth = 0, scaledHeight = 0;
  Ref<UiRect> rectangle;
  static void describe(Describe<HealthBarStretch>& d);
};

struct PlayerCollHollowmay : Component {
  static void describe(Describe<PlayerCollHollowmay>&) {}
};

}  // namespace hm
