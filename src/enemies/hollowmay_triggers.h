#pragma once
// Trigger volumes that switch the roaming ghost on and off and mark floors. Each acts
// when a collider whose object is tagged "Player" enters it.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct NPCMovement;

// Activates hollowmayActive, then hollowmayVisible.
struct HollowmayStartScript : Component {
  Ref<SceneObject> hollowmayVisible;
  Ref<SceneObject> hollowmayActive;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayStartScript>& d);
};

// Deactivates hollowmayActive, then parks the ghost.
struct HollowmayStopScript : Component {
  Ref<SceneObject> hollowmayActive;
  Ref<NPCMovement> hollowmayScript;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayStopScript>& d);
};

// Floor markers: write the ghost's teleportPositionY.
struct HollowmayDownFloor : Component {
  static constexpr float kFloorY = -1;
  Ref<NPCMovement> hollowmayScript;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayDownFloor>& d);
};

struct HollowmayUpperFloor : Component {
  static constexpr float kFloorY = 2;
  Ref<NPCMovement> hollowmayScript;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayUpperFloor>& d);
};

}  // namespace hm
