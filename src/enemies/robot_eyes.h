#pragma once
// The hunter's eye: a ray of 20 along its forward direction every frame. When it
// meets the player, the hunter it alarms sees him, and any hiding search is over.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct RobotEyes : Component {
  static constexpr float kSightLength = 20;

  Ref<SceneObject> seePlayerAlarm;  // carries the AIfollow to alert
  bool robotIsDead = false;

  void update() override;
  static void describe(Describe<RobotEyes>& d);
};

}  // namespace hm
