#pragma once
// The one-more-chance panel shown over a dead player. This game has no rewarded
// advertisements, so the chance can only be declined: PressNoThanksButton takes the
// player's death as final and closes the panel. RewardSys would close it when a
// reward is granted; nothing grants one, so its flag stays down.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct PressNoThanksButton : Component {
  Ref<SceneObject> player;  // carries PlayerHealth
  Ref<SceneObject> oneMoreChanceMenu;
  Ref<SceneObject> keyPlate;

  // A touch that begins on the button's own graphic declines; touches elsewhere on
  // the screen (the look area, other buttons) do not.
  void onPointerDown(const PointerEvent& e) override;
  void decline();
  static void describe(Describe<PressNoThanksButton>& d);
};

struct RewardSys : Component {
  static inline bool rewardOnOff = false;  // class-wide: raised when a reward is granted
  Ref<SceneObject> oneMoreChanceMenu;

  void update() override;
  static void describe(Describe<RewardSys>& d);
};

}  // namespace hm
